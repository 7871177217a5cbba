#include "tools/tooldaten_layout.h"

#include "common/numbers.h"

#include <algorithm>

namespace drehen {

namespace {

int r(double v) {
    return roundHalfEven(v);
}
int unten(const QRect& q) {
    return q.top() + q.height();
}
// Nothing gets a negative size, however small the window.
int nichtNegativ(int v) {
    return std::max(0, v);
}

enum Kopf { Laenge, TDurchmesser, fein, Labelmm1, Labelmm2, LabelLmm, LabelDurschmesser_mm };

void zeilenlabels(const Tooldateneingaben& e, double sx, double sy, TextMeasure& m,
                  Tooldatenlayout& l) {
    const QSize ref = e.referenz.zeilenlabel;
    const int breite = r(ref.width() * sx);
    const int hoehe = r(ref.height() * sy);
    l.zeilenlabelGroesse =
        gruppePassen(m, e.zeilenlabelSchrift, hoehe, breite, QStringLiteral("N10"));
    // The labels size themselves to their caption once their font is set.
    for (int z = 0; z < Tooldatenzeilen; ++z) {
        const auto i = static_cast<std::size_t>(z);
        const QString text = QStringLiteral("T%1").arg(z + 1);
        l.zeilenlabel[i] = {e.zeilenlabelLinks[i], 0,
                            m.Textbreite(text, e.zeilenlabelSchrift, l.zeilenlabelGroesse),
                            m.MusterTexthoehe(e.zeilenlabelSchrift, l.zeilenlabelGroesse)};
    }
}

} // namespace

Tooldatenlayout tooldatenLayout(const Tooldateneingaben& e, TextMeasure& m) {
    const Tooldatenreferenz& ref = e.referenz;
    const double sx = e.client.width() / double(ref.client.width());
    const double sy = e.client.height() / double(ref.client.height());
    Tooldatenlayout l;
    zeilenlabels(e, sx, sy, m, l);

    const int kopfHoehe = r(ref.kopfHoehe * sy);
    const int zweiteZeile = e.kopfOben + kopfHoehe + 5;
    const int ph = nichtNegativ(
        r((e.client.height() - (zweiteZeile + kopfHoehe + 160)) / double(Tooldatenzeilen)));
    const int panelOben = zweiteZeile + kopfHoehe + 5;

    l.memo.setSize({r(ref.memo.width() * sx), r(ref.memo.height() * sy)});
    l.memo.moveTo(e.client.width() - l.memo.width() - r(20 * sx), panelOben);
    int knopfOben = unten(l.memo) + r(10 * sy);
    for (QRect& k : l.knopf) {
        k = {l.memo.left(), knopfOben, l.memo.width(), r(ref.knopfHoehe * sy)};
        knopfOben = unten(k) + r(10 * sy);
    }

    const QRect& t1 = l.zeilenlabel[0];
    const int panelLinks = t1.left() + t1.width() + 15;
    const int panelBreite = l.knopf[0].left() - r(20 * sx) - panelLinks;
    for (int z = 0; z < Tooldatenzeilen; ++z) {
        const auto i = static_cast<std::size_t>(z);
        const int oben = panelOben + z * (ph + 10);
        l.panel[i] = {panelLinks, oben, nichtNegativ(panelBreite), ph};
        l.zeilenlabel[i].moveTop(oben);
    }

    const int bw = nichtNegativ(r((panelBreite - 50 - r(50 * sx)) / 4.0));
    const int boxHoehe = nichtNegativ(ph - 2 * e.boxImPanel.y());
    const std::array<int, Tooldatenspalten> links{
        e.boxImPanel.x(), bw + 20, (bw + 20) + bw + r(50 * sx) + 10, panelBreite - bw - 10};
    for (std::size_t s = 0; s < links.size(); ++s) {
        l.box[s] = {links[s], e.boxImPanel.y(), bw, boxHoehe};
    }

    auto kopf = [&](Kopf k, int oben, int links_, int breite) {
        l.kopf[k] = {panelLinks + links_, oben, nichtNegativ(breite), kopfHoehe};
    };
    kopf(Laenge, e.kopfOben, links[0], bw);
    kopf(Labelmm1, zweiteZeile, links[0], bw);
    kopf(TDurchmesser, e.kopfOben, links[1], bw);
    kopf(Labelmm2, zweiteZeile, links[1], bw);
    kopf(fein, e.kopfOben, links[2], links[3] - links[2] + bw);
    kopf(LabelLmm, zweiteZeile, links[2], bw);
    kopf(LabelDurschmesser_mm, zweiteZeile, links[3], bw);

    l.knopfGroesse = gruppePassen(m, e.knopfSchrift, l.knopf[0].height(), l.knopf[0].width(),
                                  e.knopfText + QStringLiteral("  "));
    l.memoSchrift = std::max(1, r(ref.memoSchrift * sx));
    l.kopfGroesse = gruppePassen(m, e.kopfSchrift, kopfHoehe, bw, e.kopfText);
    l.boxGroesse = gruppePassen(m, e.boxSchrift, boxHoehe, bw, QStringLiteral("-8888,888 "));
    return l;
}

} // namespace drehen
