// A .nul file of any content.

#include "tabellendatei_pruefung.h"
#include "zeropoints/nullpunktdatei.h"

namespace drehen {
namespace {

static_assert(sizeof(Nullpunktwerte) == Nullpunktanzahl * Nullpunktachsen * sizeof(double));

Nullpunktwerte vorbelegt() {
    Nullpunktwerte werte{};
    for (std::size_t achse = 0; achse < werte.size(); ++achse) {
        for (std::size_t zeile = 0; zeile < werte[achse].size(); ++zeile) {
            werte[achse][zeile] = static_cast<double>(achse * 100 + zeile) - 0.5;
        }
    }
    return werte;
}

} // namespace
} // namespace drehen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drehen;
    fuzz::tabellendateiPruefen(fuzz::bytes(data, size), QStringLiteral(".nul"), vorbelegt(),
                               nullpunktdateiLesen, nullpunktdateiSchreiben);
    return 0;
}
