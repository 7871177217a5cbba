// A .tol file of any content.

#include "tabellendatei_pruefung.h"
#include "tools/werkzeugtabelle.h"

namespace drehen {
namespace {

static_assert(sizeof(Werkzeugtabelle) == WerteProWerkzeugdatei * sizeof(double));

Werkzeugtabelle vorbelegt() {
    Werkzeugtabelle tabelle{};
    for (std::size_t i = 0; i < tabelle.size(); ++i) {
        const double w = static_cast<double>(i) + 0.25;
        tabelle[i] = {w, -w, w / 8, -w / 8};
    }
    return tabelle;
}

} // namespace
} // namespace drehen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drehen;
    fuzz::tabellendateiPruefen(fuzz::bytes(data, size), QStringLiteral(".tol"), vorbelegt(),
                               werkzeugtabelleLesen, werkzeugtabelleSchreiben);
    return 0;
}
