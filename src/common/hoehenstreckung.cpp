#include "common/hoehenstreckung.h"

#include <algorithm>
#include <cmath>

namespace drehen {

namespace {

constexpr double zuschlag = 1e-6;

} // namespace

Hoehenstreckung::Hoehenstreckung(const std::vector<QRect>& alle, const std::vector<QRect>& ziele,
                                 int hoehe, int mindesthoehe) {
    alt_ = {0, std::max(hoehe, 0)};
    for (const QRect& r : alle) {
        alt_.push_back(r.top());
        alt_.push_back(r.top() + r.height());
    }
    std::ranges::sort(alt_);
    alt_.erase(std::unique(alt_.begin(), alt_.end()), alt_.end());

    neu_.assign(alt_.size(), 0.0);
    neu_[0] = alt_[0];
    for (std::size_t i = 1; i < alt_.size(); ++i) {
        const int von = alt_[i - 1];
        const int bis = alt_[i];
        // The smallest target over the band sets its growth.
        int kleinste = 0;
        for (const QRect& z : ziele) {
            const int h = z.height();
            if (h > 0 && h < mindesthoehe && z.top() <= von && bis <= z.top() + h &&
                (kleinste == 0 || h < kleinste)) {
                kleinste = h;
            }
        }
        const double laenge = bis - von;
        // A grown band a hair longer, so that a target's edges, rounded alike, never come out
        // a pixel short.
        neu_[i] =
            neu_[i - 1] + (kleinste == 0 ? laenge : laenge * mindesthoehe / kleinste + zuschlag);
    }
}

int Hoehenstreckung::abbilden(int y) const {
    if (y <= alt_.front()) {
        return static_cast<int>(std::lround(y - alt_.front() + neu_.front()));
    }
    if (y >= alt_.back()) {
        return static_cast<int>(std::lround(y - alt_.back() + neu_.back()));
    }
    const auto oben = std::ranges::upper_bound(alt_, y);
    const auto i = static_cast<std::size_t>(oben - alt_.begin());
    const int von = alt_[i - 1];
    const int bis = alt_[i];
    // Inside a band only for a height that is no edge: in proportion.
    return static_cast<int>(
        std::lround(neu_[i - 1] + (y - von) * (neu_[i] - neu_[i - 1]) / (bis - von)));
}

QRect Hoehenstreckung::abbilden(const QRect& ort) const {
    const int oben = abbilden(ort.top());
    return {ort.left(), oben, ort.width(), abbilden(ort.top() + ort.height()) - oben};
}

} // namespace drehen
