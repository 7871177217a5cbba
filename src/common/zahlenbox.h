#pragma once

#include "common/widget_hilfen.h"

#include <QLineEdit>
#include <functional>

namespace drehen {

class Tipplaenge;

// A number box of a table editor. It reports entering, leaving (after the line edit has let go
// of the focus, so a report may put the focus back) and keys before its own handling. Typing
// stops at a fixed length; a longer text the program wrote may still be shortened, never
// lengthened.
class Zahlenbox final : public QLineEdit {
    Q_OBJECT
public:
    struct Rueckrufe {
        std::function<void()> betreten;
        std::function<void(Qt::FocusReason)> verlassen;
        std::function<bool(int taste)> taste; // true: the key is used up
    };

    Zahlenbox(QWidget* parent, qsizetype tippGrenze, Rueckrufe rueckrufe);

    // Writes the text as the program does: whatever its length, a change as if typed.
    void programmtext(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Rueckrufe r_;
    Tipplaenge* laenge_;
    Fensterwache wache_;
};

} // namespace drehen
