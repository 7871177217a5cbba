#include "common/text_measure.h"

namespace drehen {

// Height and width grow with the size, so a bisection finds the same size as stepping one
// point at a time, with a handful of measurements instead of hundreds.

int hoehePassen(TextMeasure& messung, const Schrift& schrift, int hoehe) {
    // Find the first size above 9 whose sample no longer fits: grow the step, then halve it.
    int passt = grundschrift;
    int zuGross = grundschrift + 1;
    int schritt = 1;
    while (messung.MusterTexthoehe(schrift, zuGross) <= hoehe) {
        passt = zuGross;
        schritt *= 2;
        zuGross += schritt;
    }
    while (zuGross - passt > 1) {
        const int mitte = passt + (zuGross - passt) / 2;
        if (messung.MusterTexthoehe(schrift, mitte) <= hoehe) {
            passt = mitte;
        } else {
            zuGross = mitte;
        }
    }
    return passt;
}

int breitePassen(TextMeasure& messung, const QString& text, const Schrift& schrift, int start,
                 int zugabe, int breite, int untergrenze) {
    auto passt = [&](int s) { return messung.Textbreite(text, schrift, s) + zugabe <= breite; };
    if (start <= untergrenze || passt(start)) {
        return std::max(start, untergrenze);
    }
    if (!passt(untergrenze)) {
        return untergrenze;
    }
    int gut = untergrenze;
    int schlecht = start;
    while (schlecht - gut > 1) {
        const int mitte = gut + (schlecht - gut) / 2;
        (passt(mitte) ? gut : schlecht) = mitte;
    }
    return gut;
}

int gruppePassen(TextMeasure& messung, const Schrift& schrift, int hoehe, int breite,
                 const QString& muster) {
    return breitePassen(messung, muster, schrift, hoehePassen(messung, schrift, hoehe), 0, breite,
                        kleinsteSchrift);
}

} // namespace drehen
