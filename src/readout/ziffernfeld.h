#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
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
    void changeEvent(QEvent* event) override;

private:
    // Large fonts are drawn as outlines, glyph by glyph, on every paint: far too slow for 100
    // readouts a second. The few characters a readout uses are rendered once per font instead.
    struct Zeichenbild {
        QPixmap bild;
        int vorschub = 0;
    };
    const Zeichenbild& zeichenbild(QChar zeichen);
    bool ausZeichenbildern(QPainter& painter);

    QString zeile_;
    QHash<QChar, Zeichenbild> zeichenbilder_;
};

} // namespace drehen
