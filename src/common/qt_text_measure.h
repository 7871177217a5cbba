#pragma once

#include "common/text_measure.h"

#include <QHash>
#include <QImage>
#include <tuple>

class QFont;

namespace drehen {

// Measures with Qt's font metrics on an off-screen image of 96 dots per inch; results are kept,
// since a layout asks for the same few texts and sizes again and again.
class QtTextMeasure final : public TextMeasure {
public:
    QtTextMeasure();

    int MusterTexthoehe(const Schrift& schrift, int punkte) override;
    int Textbreite(const QString& text, const Schrift& schrift, int punkte) override;

    // The pixel size a point size has at 96 dots per inch, for the fonts the windows get.
    static int pixel(int punkte);
    static QFont font(const Schrift& schrift, int punkte);

private:
    QImage bild_;
    QHash<QString, int> hoehen_;
    QHash<QString, int> breiten_;
};

} // namespace drehen
