#pragma once

#include <QString>

namespace drehen {

// A font as the layout asks for it: family and weight; the size is given per measurement.
struct Schrift {
    QString name;
    bool fett = false;

    friend bool operator==(const Schrift&, const Schrift&) = default;
};

// Text measuring at 96 dots per inch, independent of the screen. Sizes are in points.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Pixel height of the sample "-888.888" in the font.
    virtual int MusterTexthoehe(const Schrift& schrift, int punkte) = 0;
    // Pixel width of the text in the font.
    virtual int Textbreite(const QString& text, const Schrift& schrift, int punkte) = 0;
};

// Smallest size any fit gives; below it nothing is readable anyway.
inline constexpr int kleinsteSchrift = 6;
// Where the size-by-size searches start, and the least size of the command rows and numbers.
inline constexpr int grundschrift = 9;

// The largest size from 9 upwards whose sample height fits into `hoehe` (at least 9).
int hoehePassen(TextMeasure& messung, const Schrift& schrift, int hoehe);

// From `start` downwards the largest size at which `text` plus `zugabe` fits into `breite`;
// never below `untergrenze`.
int breitePassen(TextMeasure& messung, const QString& text, const Schrift& schrift, int start,
                 int zugabe, int breite, int untergrenze);

// A group of controls fitted to one of them: the sample's height into `hoehe`, then `muster`
// into `breite`; never below the smallest readable size.
int gruppePassen(TextMeasure& messung, const Schrift& schrift, int hoehe, int breite,
                 const QString& muster);

} // namespace drehen
