#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace drehen {

// The paint box of one axis: draws its line right-aligned at the top, opaque. A line wider than
// the box is drawn smaller, at the largest size that fits, so no digit and no sign is ever cut
// off. A value that is not current is drawn in grey.
class Ziffernfeld final : public QWidget {
    Q_OBJECT
public:
    explicit Ziffernfeld(QWidget* parent);

    void zeichnen(const QString& zeile, bool aktuell = true);
    // Erases the digits until the next cycle draws them again.
    void auffrischen();
    const QString& zeile() const { return zeile_; }
    bool aktuell() const { return aktuell_; }

    static QColor farbeNichtAktuell() { return {128, 128, 128}; }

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
    struct Zeichensatz {
        QFont schrift;
        QColor farbe;
        int hoehe = 0;
        QHash<QChar, Zeichenbild> bilder;
    };
    Zeichensatz& zeichensatz(int pixel);
    const Zeichenbild& zeichenbild(Zeichensatz& satz, QChar zeichen);
    int breite(Zeichensatz& satz, QStringView text);
    int grundPixel() const;
    int passendePixel(QStringView text, int breiteBeiGrund);
    void ausZeichenbildern(QPainter& painter, QStringView text);
    void alsText(QPainter& painter, QStringView text);

    QString zeile_;
    bool aktuell_ = true;
    QHash<int, Zeichensatz> zeichensaetze_; // by pixel size and colour
};

} // namespace drehen
