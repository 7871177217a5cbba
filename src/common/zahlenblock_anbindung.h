#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

namespace drehen {

class MessageService;
class Zahlenblock;

// Marks a box as one the program asks a number in: in the touch layout a tap on it opens the
// number pad.
void alsZahlenfeld(QWidget& box);

// While active, a tap on any number box of the program opens the number pad for it; "Übernehmen"
// writes the number into the box as if typed, and the box checks it when it is left, as
// always. One pad per window, made at its first use.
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

    MessageService& meldungen_;
    bool aktiv_ = false;
    QHash<const QWidget*, QPointer<Zahlenblock>> bloecke_;
};

} // namespace drehen
