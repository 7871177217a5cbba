#pragma once

#include <QStatusBar>
#include <array>

class QLabel;

namespace drehen {

// The main window's status bar: panel 0 carries the connection messages, panel 1 date and time.
class Statusleiste final : public QStatusBar {
    Q_OBJECT
public:
    explicit Statusleiste(QWidget* parent);

    // Shown at once, also while the window thread is busy with a dialog.
    void statusZeigen(const QString& text);
    void uhrzeitZeigen(const QString& text);
    // The DRO adapter's spindle speed, in a field of its own; empty hides the field.
    void drehzahlZeigen(const QString& text);
    QString text(int panel) const;

    int panel0Breite() const;
    void layoutAnwenden(QRect ort, int panel0Breite, const QFont& schrift);

private:
    std::array<QLabel*, 2> panels_{};
    QLabel* drehzahl_ = nullptr;
};

} // namespace drehen
