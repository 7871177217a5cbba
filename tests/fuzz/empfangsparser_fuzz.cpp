// The stream parser on any bytes: fed whole and in pieces cut by the input itself, it must find
// the same items, account for every byte, and never hold more than one frame.

#include "device/empfangsparser.h"
#include "fuzz_support.h"
#include "stromstuecke.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace drehen {
namespace {

constexpr auto Bildlaenge = static_cast<std::size_t>(Positionstelegrammlaenge);

struct Ergebnis {
    std::vector<Empfangsereignis> ereignisse; // adjacent skipped runs joined
    std::string verbraucht;                   // the bytes behind the items, in order
    std::size_t gehalten = 0;
};

std::string_view bytesVon(const Empfangsereignis& ereignis) {
    if (const auto* d = std::get_if<Positionsdaten>(&ereignis)) {
        return d->text;
    }
    if (std::holds_alternative<Referenzmarke>(ereignis)) {
        return "E";
    }
    if (std::holds_alternative<KennungEmpfangen>(ereignis)) {
        return Kennungsantwort;
    }
    return std::get<Verworfen>(ereignis).bytes;
}

Ergebnis einspeisen(std::string_view strom, std::string_view schnitte) {
    Empfangsparser parser{std::string(Kennungsantwort)};
    Ergebnis ergebnis;
    std::vector<Empfangsereignis> neu;
    for (const auto stueck : fuzz::stuecke(strom, schnitte)) {
        parser.einspeisen(stueck, neu);
        fuzz::uebernehmen(ergebnis.ereignisse, ergebnis.verbraucht, neu, bytesVon);
        fuzz::require(parser.gehalteneBytes() <= Bildlaenge, "more than a frame held");
    }
    ergebnis.gehalten = parser.gehalteneBytes();
    return ergebnis;
}

bool gleich(const Empfangsereignis& a, const Empfangsereignis& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* d = std::get_if<Positionsdaten>(&a)) {
        const auto& e = std::get<Positionsdaten>(b);
        return d->text == e.text && d->rohwerte == e.rohwerte;
    }
    return bytesVon(a) == bytesVon(b);
}

} // namespace
} // namespace drehen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drehen;
    const auto [schnitte, strom] = fuzz::stromAus(data, size);

    const Ergebnis ganz = einspeisen(strom, {});
    fuzz::require(ganz.verbraucht.size() + ganz.gehalten == strom.size() &&
                      strom.starts_with(ganz.verbraucht),
                  "the items do not account for the bytes received");
    for (const auto& ereignis : ganz.ereignisse) {
        if (const auto* d = std::get_if<Positionsdaten>(&ereignis)) {
            fuzz::require(d->text.size() == Bildlaenge && d->text[11] == 'Y' && d->text[22] == 'Z',
                          "a frame of the wrong shape was taken");
            fuzz::require(telegrammAuswerten(d->text) == d->rohwerte,
                          "a frame's counts are not its text's");
        }
    }

    const Ergebnis geteilt =
        einspeisen(strom, schnitte.empty() ? std::string_view("\0", 1) : schnitte);
    fuzz::require(geteilt.gehalten == ganz.gehalten &&
                      geteilt.ereignisse.size() == ganz.ereignisse.size() &&
                      std::equal(ganz.ereignisse.begin(), ganz.ereignisse.end(),
                                 geteilt.ereignisse.begin(), gleich),
                  "split differently, the stream gave other items");
    return 0;
}
