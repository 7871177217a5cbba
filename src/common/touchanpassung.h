#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QAbstractButton;
class QPushButton;
class QScrollArea;
class QWidget;

namespace drehen {

// Marks a button, placed on its window itself, that the touch layout puts on the strip at the
// window's bottom, where it stays in reach however far the content is scrolled: the ways out
// and the main commands.
void alsLeistenknopf(QAbstractButton& knopf);

// The touch layout of a window drawn at fixed places. Active, the drawing is stretched downwards
// until every button and box is at least `mindesthoehe` high (Hoehenstreckung), the marked
// buttons sit on a strip at the bottom, and content taller than the window scrolls, by the
// strip's arrow buttons, the wheel or the focus. A window that does not fill the screen grows
// as far as the screen allows and is kept on it. Inactive, the window is exactly as drawn.
// Windows that lay themselves out on a resize keep doing so: the stretch follows each time.
// A child of the window.
class Touchanpassung final : public QObject {
    Q_OBJECT
public:
    Touchanpassung(QWidget& fenster, int mindesthoehe);
    ~Touchanpassung() override;

    void setAktiv(bool aktiv);
    bool aktiv() const { return bereich_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A control's place as the window drew it and as the stretch last set it.
    struct Ort {
        QPointer<QWidget> w;
        QRect entwurf;
        QRect gesetzt;
    };

    void einrichten();
    void aufloesen();
    void anpassen();
    Ort& ort(QWidget* w);
    void entwurfAufnehmen(Ort& o) const;
    int streckenUndFuellen();
    void leisteBelegen(int breite);
    void fensterhoeheSetzen(int inhaltHoehe, int leistenhoehe);
    void imBildschirmHalten();
    void blaettern(int richtung);
    void blaetterknoepfeSchalten();
    bool fuelltBildschirm() const;

    QWidget& fenster_;
    const int mindesthoehe_;
    bool laeuft_ = false;
    QScrollArea* bereich_ = nullptr;
    QWidget* leiste_ = nullptr;
    QPushButton* hoch_ = nullptr;
    QPushButton* runter_ = nullptr;
    QMetaObject::Connection fokusFolgen_;
    std::vector<Ort> orte_;
    std::vector<QPointer<QWidget>> leistenknoepfe_;
    // The window's own children in their order, which is also their stacking order.
    std::vector<QPointer<QWidget>> kinder_;
    QSize groesse_;
    QSize minimum_;
    QSize maximum_;
};

} // namespace drehen
