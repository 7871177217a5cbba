#pragma once

#include <QString>
#include <QWidget>

namespace drehen {

// The paint box of one axis: draws its line right-aligned at the top, opaque, so the line ends
// at the right edge and whatever does not fit is cut off on the left.
class Ziffernfeld final : public QWidget {
    Q_OBJECT
public:
    explicit Ziffernfeld(QWidget* parent);

    void zeichnen(const QString& zeile);
    // Erases the digits until the next cycle draws them again.
    void auffrischen();
    const QString& zeile() const { return zeile_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString zeile_;
};

} // namespace drehen
