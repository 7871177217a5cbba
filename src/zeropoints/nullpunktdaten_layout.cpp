#include "zeropoints/nullpunktdaten_layout.h"

#include "common/numbers.h"

#include <algorithm>

namespace drehen {

namespace {

int r(double v) {
    return roundHalfEven(v);
}
int nichtNegativ(int v) {
    return std::max(0, v);
}

} // namespace

Nullpunktlayout nullpunktLayout(const Nullpunkteingaben& e, TextMeasure& m) {
    const Nullpunktreferenz& ref = e.referenz;
    const int w = e.client.width();
    const int h = e.client.height();
    const double rx = w / double(ref.client.width());
    const double ry = h / double(ref.client.height());
    Nullpunktlayout l;

    const QSize label{r(ref.zeilenlabel.width() * rx), r(ref.zeilenlabel.height() * ry)};
    l.zeilenlabelGroesse =
        gruppePassen(m, e.zeilenlabelSchrift, label.height(), label.width(), QStringLiteral("N10"));

    const int kopfHoehe = r(ref.kopfHoehe * ry);
    const int mmOben = e.kopfOben + kopfHoehe + 5;
    const int zeile = nichtNegativ(r((h - (mmOben + kopfHoehe + 10 + 150)) / 10.0));
    const int ersteZeile = mmOben + kopfHoehe + 5;
    auto zeilenOben = [&](int k) { return ersteZeile + k * (zeile + 10); };

    const int knopfBreite = r(ref.knopf.width() * rx);
    const int knopfHoehe = r(ref.knopf.height() * ry);
    const int knopfLinks = w - knopfBreite - r(50 * rx);
    const int panelLinks = e.zeilenlabelLinks[0] + label.width() + 15;
    const int panelBreite = nichtNegativ(knopfLinks - r(50 * rx) - panelLinks);
    for (int k = 0; k < Nullpunktzeilen; ++k) {
        const auto i = static_cast<std::size_t>(k);
        l.zeilenlabel[i] = {e.zeilenlabelLinks[i], zeilenOben(k), label.width(), label.height()};
        l.panel[i] = {panelLinks, zeilenOben(k), panelBreite, zeile};
    }

    const int b = nichtNegativ(r((panelBreite - 40) / 3.0));
    const int boxHoehe = nichtNegativ(zeile - 2 * e.boxImPanel.y());
    const std::array<int, Nullpunktspalten> links{
        e.boxImPanel.x(), r((panelBreite - 3 * b - 20) / 2.0) + b + 10, panelBreite - (b + 10)};
    for (std::size_t s = 0; s < links.size(); ++s) {
        l.box[s] = {links[s], e.boxImPanel.y(), b, boxHoehe};
        l.kopf[s] = {panelLinks + links[s], e.kopfOben, b, kopfHoehe};
        l.kopf[s + Nullpunktspalten] = {panelLinks + links[s], mmOben, b, kopfHoehe};
        l.uebernehmen[s] = {knopfLinks, zeilenOben(static_cast<int>(s)), knopfBreite, knopfHoehe};
    }

    const int memoRand = r(25 * rx);
    l.memo = {knopfLinks - memoRand, zeilenOben(3), knopfBreite + 2 * memoRand,
              nichtNegativ(zeilenOben(7) - zeilenOben(3) - 10)};
    for (std::size_t k = 0; k < l.knopf.size(); ++k) {
        l.knopf[k] = {knopfLinks, zeilenOben(7 + static_cast<int>(k)), knopfBreite, knopfHoehe};
    }

    l.knopfGroesse = gruppePassen(m, e.knopfSchrift, knopfHoehe, knopfBreite,
                                  e.knopfText + QStringLiteral("  "));
    l.memoSchrift = std::max(1, r(ref.memoSchrift * rx));
    l.kopfGroesse = gruppePassen(m, e.kopfSchrift, kopfHoehe, b, e.kopfText);
    l.boxGroesse = gruppePassen(m, e.boxSchrift, boxHoehe, b, QStringLiteral("-8888,888 "));
    return l;
}

} // namespace drehen
