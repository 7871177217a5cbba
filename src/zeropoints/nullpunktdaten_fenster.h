#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace drehen {

// The zero-point editor: the column labels and take-over buttons carry the axis names.
class TNullpunktdaten final : public QWidget {
    Q_OBJECT
public:
    explicit TNullpunktdaten(QWidget* parent = nullptr);

    // Axis 0..2 is called `name` now.
    void achsnameSetzen(int achse, const QString& name);

private:
    std::array<QLabel*, 3> spaltenlabels_{};
    std::array<QPushButton*, 3> uebernehmen_{};
};

} // namespace drehen
