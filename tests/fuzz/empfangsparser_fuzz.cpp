// The stream parser on any bytes: fed whole and in pieces cut by the input itself, it must find
// the same items, account for every byte, and never hold more than one frame.

#include "device/empfangsparser.h"
#include "fuzz_support.h"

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

void uebernehmen(Ergebnis& ergebnis, std::vector<Empfangsereignis>& neu) {
    for (auto& ereignis : neu) {
        ergebnis.verbraucht += bytesVon(ereignis);
        auto* verworfen = std::get_if<Verworfen>(&ereignis);
        fuzz::require(verworfen == nullptr || !verworfen->bytes.empty(), "an empty skipped run");
        auto* vorige = ergebnis.ereignisse.empty()
                           ? nullptr
                           : std::get_if<Verworfen>(&ergebnis.ereignisse.back());
        if (verworfen != nullptr && vorige != nullptr) {
            vorige->bytes += verworfen->bytes;
        } else {
            ergebnis.ereignisse.push_back(std::move(ereignis));
        }
    }
    neu.clear();
}

// Each byte of `schnitte` gives the length of the next piece (0 = one byte).
Ergebnis einspeisen(std::string_view strom, std::string_view schnitte) {
    Empfangsparser parser{std::string(Kennungsantwort)};
    Ergebnis ergebnis;
    std::vector<Empfangsereignis> neu;
    std::size_t i = 0;
    while (!strom.empty()) {
        const std::size_t laenge =
            schnitte.empty()
                ? strom.size()
                : std::max<std::size_t>(
                      1, static_cast<unsigned char>(schnitte[i++ % schnitte.size()]) % 48);
        const auto stueck = strom.substr(0, laenge);
        strom.remove_prefix(stueck.size());
        parser.einspeisen(stueck, neu);
        uebernehmen(ergebnis, neu);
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

// The first byte says how much of the input cuts the stream; the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drehen;
    if (size == 0) {
        return 0;
    }
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    const std::size_t schnittlaenge = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::string_view schnitte = eingabe.substr(1, schnittlaenge);
    const std::string_view strom = eingabe.substr(1 + schnittlaenge);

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
