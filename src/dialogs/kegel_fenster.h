#pragma once

#include "dialogs/entwurfsmassstab.h"
#include "dialogs/kegelrechnung.h"
#include "model/einheit.h"

#include <QImage>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drehen {

class MessageService;

inline constexpr QSize kegelskizzeGroesse{612, 317};

// The taper sketch in image pixels: dimension lines of D, d and L, the outline and the centre
// line, on white.
QImage kegelskizze();

// The taper calculator: of setting angle, large and small diameter and length, the one box
// left empty is computed from the other three.
class TKegel final : public QWidget {
    Q_OBJECT
public:
    explicit TKegel(MessageService& meldungen, QWidget* parent = nullptr);

    void a_2Exit();
    void gdExit();
    void kdExit();
    void LExit();
    void RechnenClick();

    // The lengths are typed and shown in this unit; what they stand for stays when it changes.
    // The angle has no unit.
    void einheitSetzen(Einheit einheit);

private:
    void formelAnlegen();
    void boxenAnlegen();
    void skizzeAnlegen();
    void einheitBeschriften();
    void exitAusfuehren(Kegelgroesse groesse);
    void boxVerlassen(Kegelgroesse groesse, Qt::FocusReason grund);
    QLineEdit* box(Kegelgroesse groesse) const;

    MessageService& meldungen_;
    Entwurfsmassstab m_;
    std::array<QLineEdit*, Kegelgroessen> boxen_{};
    QPushButton* Rechnen = nullptr;
    QLabel* einheitLabel_ = nullptr;
    Einheit einheit_ = Einheit::Millimeter;
    // Each length box's value in mm as last converted, so that a box nobody touched comes back
    // exactly after mm -> Zoll -> mm.
    std::array<double, Kegelgroessen> laengenMm_{};
    bool pruefungLaeuft_ = false;
    bool verlassenAbgelehnt_ = false;
};

} // namespace drehen
