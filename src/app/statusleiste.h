#pragma once

#include "common/uhrzeittakt.h"

#include <QStatusBar>
#include <optional>

class QLabel;
class QTimer;

namespace drehen {

class Clock;
class Meldungspanel;
class Uhrzeitfeld;

// The main window's status bar: panel 0 carries the connection messages, panel 1 date and time.
// The date panel is as wide as its text with the widest digits, so a new second repaints it
// alone; the message panel takes the rest and draws a text that does not fit in a smaller font,
// never cut.
class Statusleiste final : public QStatusBar {
    Q_OBJECT
public:
    enum Panel : int { Meldung = 0, Uhrzeit = 1 };

    explicit Statusleiste(QWidget* parent);
    ~Statusleiste() override;

    // Shown at once, also while the window thread is busy with a dialog.
    void statusZeigen(const QString& text);
    // The DRO adapter's spindle speed, in a field of its own; empty hides the field.
    void drehzahlZeigen(const QString& text);
    // A probe's state as a mark beside the unit: touching or not; none hides it.
    void tasterZeigen(std::optional<bool> beruehrt);
    // The unit of the readout, "mm" or "Zoll", always shown; a tap on it asks to switch.
    void einheitZeigen(const QString& text);
    // Cutting speed and feed beside the speed; empty hides the field.
    void schnittdatenZeigen(const QString& text);
    QString text(int panel) const;
    QWidget* panel(int panel) const;

    // Date and time run from here on, whatever the measurement cycle does.
    void uhrStarten(const Clock& uhr);

    void layoutAnwenden(QRect ort, const QFont& schrift);
    // The font the message panel draws its current text in.
    QFont meldungsschrift() const;
    // The same for the speed and the lathe numbers.
    QFont drehzahlschrift() const;
    QFont schnittdatenschrift() const;

Q_SIGNALS:
    void einheitAngetippt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void uhrTakt();

    Meldungspanel* meldung_ = nullptr;
    Uhrzeitfeld* uhr_ = nullptr;
    std::optional<Uhrzeittakt> takt_;
    QTimer* uhrTimer_ = nullptr;
    Meldungspanel* drehzahl_ = nullptr;
    Meldungspanel* schnittdaten_ = nullptr;
    QLabel* einheit_ = nullptr;
    QLabel* taster_ = nullptr;
};

} // namespace drehen
