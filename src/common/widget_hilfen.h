#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QRect>
#include <QSpinBox>
#include <functional>
#include <typeinfo>
#include <utility>

namespace drehen {

// Arial at a pixel size, so the design's pixel numbers mean the same on every screen.
QFont arial(int pixel, bool fett);

// Text colour of a control, whatever kind of text it shows, while it is enabled.
void textfarbe(QWidget* w, const QColor& farbe);

// A control of the design: named for tests and the help, placed at its design place.
template <typename W, typename... Args>
W* anlegen(QWidget* parent, const char* name, QRect ort, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(ort);
    return w;
}

// Up-down arrows bound to a number elsewhere: they show no value of their own.
class Pfeilfeld final : public QSpinBox {
    Q_OBJECT
public:
    explicit Pfeilfeld(QWidget* parent);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
};

// Whether the window a control was made in is still whole. QWidget's destructor hides the window,
// and so takes the focus from its controls, only after the window's own destructor has run: a
// control's reports to its window must stop by then. Made by the control, inside its window and
// from the window's constructor on; it tells by the window's type.
class Fensterwache {
public:
    explicit Fensterwache(const QWidget& steuerelement);
    bool fensterGanz(const QWidget& steuerelement) const;

private:
    const std::type_info* fenstertyp_;
};

// A box that reports when it has been left, after the line edit itself has let go of the focus,
// so that putting the focus back from the report leaves it in a sound state.
class Eingabefeld final : public QLineEdit {
    Q_OBJECT
public:
    Eingabefeld(std::function<void(Qt::FocusReason)> verlassen, QWidget* parent);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(Qt::FocusReason)> verlassen_;
    Fensterwache wache_;
};

} // namespace drehen
