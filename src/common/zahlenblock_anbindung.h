#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QLineEdit;
class QTimer;
class QWidget;

namespace drehen {

class MessageService;
class Zahlenblock;

// Marks a box as one the program asks a number in: in the touch layout a tap on it opens the
// number pad.
void alsZahlenfeld(QWidget& box);

// Marks a control whose double click does something: in the touch layout a long press (the
// platform's press-and-hold time, without moving) does the same, since a double tap is hard to
// hit on a resistive panel. The control keeps its double click handler as the one place.
void langdruckWieDoppelklick(QWidget& steuerelement);

// While active, a tap on any number box of the program opens the number pad for it; "Übernehmen"
// writes the number into the box as if typed, and the box checks it when it is left, as
// always. One pad per window, made at its first use. A long press on a marked control is its
// double click, and opens no pad.
class Zahlenblockanbindung final : public QObject {
    Q_OBJECT
public:
    explicit Zahlenblockanbindung(MessageService& meldungen, QObject* parent = nullptr);
    ~Zahlenblockanbindung() override;

    void setAktiv(bool aktiv);
    bool aktiv() const { return aktiv_; }
    // The pad of a window, once a box of it asked; for tests.
    Zahlenblock* block(const QWidget* fenster) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void oeffnen(QLineEdit& box);
    void langdruckVerfolgen(QObject* watched, const QEvent* event);
    void langdruckAusloesen();

    MessageService& meldungen_;
    QTimer* halten_ = nullptr;
    QPointer<QWidget> gedrueckt_;
    QPoint druckort_;
    bool langdruckErledigt_ = false; // the release after a long press opens nothing
    bool aktiv_ = false;
    QHash<const QWidget*, QPointer<Zahlenblock>> bloecke_;
};

} // namespace drehen
