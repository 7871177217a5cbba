#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <functional>

namespace drehen {

// Arial at a pixel size, so the design's pixel numbers mean the same on every screen.
QFont arial(int pixel, bool fett);

// Text colour of a control, whatever kind of text it shows.
void textfarbe(QWidget* w, const QColor& farbe);

// A box that reports when it has been left, after the line edit itself has let go of the focus,
// so that putting the focus back from the report leaves it in a sound state.
class Eingabefeld final : public QLineEdit {
    Q_OBJECT
public:
    Eingabefeld(std::function<void(Qt::FocusReason)> verlassen, QWidget* parent)
        : QLineEdit(parent), verlassen_(std::move(verlassen)) {}

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(Qt::FocusReason)> verlassen_;
};

} // namespace drehen
