#pragma once

#include <QRect>
#include <vector>

namespace drehen {

// Stretches a window drawn at fixed places downwards until every target (button, box) is at least
// `mindesthoehe` high. The window is cut at every top and bottom edge of its controls into
// bands; a band a small target covers grows by that target's shortfall factor, every other band
// keeps its height. So the drawing's order and horizontal places stay, gaps between rows stay,
// and what shares a band with a target (its label, its panel) grows with it. Targets already high
// enough change nothing: applied twice, it stretches once.
class Hoehenstreckung {
public:
    // All rects in one coordinate system, `alle` including the targets; 0 to `hoehe` is the
    // window's own height.
    Hoehenstreckung(const std::vector<QRect>& alle, const std::vector<QRect>& ziele, int hoehe,
                    int mindesthoehe);

    // Where a height y of the drawing lies after the stretch; monotonic.
    int abbilden(int y) const;
    QRect abbilden(const QRect& ort) const;

private:
    std::vector<int> alt_;
    std::vector<double> neu_;
};

} // namespace drehen
