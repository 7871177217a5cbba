#pragma once

namespace drehen {

// Devices count in 24 bits; counts above 2^23 are negative.
inline constexpr double vorzeichenKorrigiert(double rohwert) {
    constexpr double zweiHoch23 = 8388608.0;
    constexpr double zweiHoch24 = 16777216.0;
    return rohwert > zweiHoch23 ? rohwert - zweiHoch24 : rohwert;
}

} // namespace drehen
