#pragma once

#include "dialogs/entwurfsmassstab.h"
#include "model/messzustand.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace drehen {

// What the information window needs from the program.
struct InfoDienste {
    Messzustand& zustand;
    std::function<QString()> statustext;             // the main window's status panel 0
    std::function<void()> hauptfensterNachVorn;      // raise and repaint the main window
    std::function<void(bool oben)> bAchseOben;       // the companion "B-Achse" window; may be empty
    std::function<void(const QUrl&)> adresseOeffnen; // with the desktop's default handler
    QString
        sensorbibliothek{}; // the library file whose version is shown; empty: beside the program
    QString handbuch{};     // the manual the link opens, the one F1 opens
};

// The version texts of the program and the sensor library, the connected device and a link
// to the local manual. The version texts are read once, at creation.
class TInfo final : public QWidget {
    Q_OBJECT
public:
    explicit TInfo(InfoDienste dienste, QWidget* parent = nullptr);

    void FormActivate();
    void info_okClick();
    void Label11Click();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void versionenLesen();
    void beschriftungenAnlegen();
    void knopfAnlegen();
    QLabel* label(const char* name) const;

    InfoDienste d_;
    Entwurfsmassstab m_;
    QLabel* Label2 = nullptr;
    QLabel* Label11 = nullptr;
    QPushButton* info_ok = nullptr;
};

} // namespace drehen
