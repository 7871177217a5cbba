// The adapter stream parser on any bytes: fed whole and in pieces cut by the input itself, it must
// find the same records, account for every byte but the line ends and blanks it passes over,
// take only records of the protocol's shape with the count their text says, and never hold more
// than a record. The recogniser of the other kind must come to the same verdict either way.

#include "device/adapterparser.h"
#include "device/geraeteerkennung.h"
#include "fuzz_support.h"
#include "stromstuecke.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace drehen {
namespace {

struct Ergebnis {
    std::vector<Adapterereignis> ereignisse; // adjacent skipped runs joined
    std::string verbraucht;                  // the bytes behind the items, in order
    std::size_t gehalten = 0;
    std::optional<Geraeteart> alsBox;     // what the recogniser names on a box line
    std::optional<Geraeteart> alsAdapter; // and on an adapter line
};

std::string_view bytesVon(const Adapterereignis& ereignis) {
    if (const auto* s = std::get_if<Adaptersatz>(&ereignis)) {
        return s->text;
    }
    return std::get<Verworfen>(ereignis).bytes;
}

Ergebnis einspeisen(std::string_view strom, std::string_view schnitte) {
    Adapterparser parser;
    Geraeteerkennung boxleitung(Geraeteart::Selvane, std::string(Kennungsantwort));
    Geraeteerkennung adapterleitung(Geraeteart::Adapter, std::string(Kennungsantwort));
    Ergebnis ergebnis;
    std::vector<Adapterereignis> neu;
    for (const auto stueck : fuzz::stuecke(strom, schnitte)) {
        parser.einspeisen(stueck, neu);
        boxleitung.einspeisen(stueck);
        adapterleitung.einspeisen(stueck);
        fuzz::uebernehmen(ergebnis.ereignisse, ergebnis.verbraucht, neu, bytesVon);
        fuzz::require(parser.gehalteneBytes() <= Adaptersatzhoechstlaenge,
                      "more than a record held");
    }
    ergebnis.gehalten = parser.gehalteneBytes();
    ergebnis.alsBox = boxleitung.gefunden();
    ergebnis.alsAdapter = adapterleitung.gefunden();
    return ergebnis;
}

// 1 to 10 digits and the value they say, minus allowed where `vorzeichen`.
void zahlPruefen(std::string_view zahl, std::int64_t erwartet, bool vorzeichen) {
    const std::string_view ziffern = vorzeichen && zahl.starts_with('-') ? zahl.substr(1) : zahl;
    fuzz::require(!ziffern.empty() && ziffern.size() <= Adapterstellen &&
                      std::all_of(ziffern.begin(), ziffern.end(),
                                  [](char c) { return c >= '0' && c <= '9'; }),
                  "a record whose count is not 1 to 10 digits");
    std::int64_t wert = 0;
    const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    fuzz::require(fehler == std::errc() && ende == zahl.data() + zahl.size() && wert == erwartet,
                  "a record's count is not its text's");
}

// The protocol's shape, checked apart from the parser: letter, optional minus, 1 to 10 digits,
// ";", and the count the digits say; or the speed's raw form, "t", digits, "/", digits, ";".
void satzPruefen(const Adaptersatz& satz) {
    const std::string_view t = satz.text;
    fuzz::require(t.size() >= 3 && t.back() == ';', "a record without digits or ';'");
    const char buchstabe = static_cast<char>(t[0] | 0x20);
    fuzz::require(Adapterbuchstaben.find(buchstabe) != std::string_view::npos &&
                      satz.buchstabe == buchstabe,
                  "a record of an unknown letter");
    const std::string_view inhalt = t.substr(1, t.size() - 2);
    const auto bruch = inhalt.find('/');
    fuzz::require((bruch != std::string_view::npos) == satz.impulse.has_value() &&
                      (bruch == std::string_view::npos || buchstabe == Drehzahlbuchstabe),
                  "a raw speed form where there is none");
    if (bruch == std::string_view::npos) {
        zahlPruefen(inhalt, satz.zaehler, true);
        return;
    }
    zahlPruefen(inhalt.substr(0, bruch), satz.zaehler, false);
    zahlPruefen(inhalt.substr(bruch + 1), *satz.impulse, false);
}

bool gleich(const Adapterereignis& a, const Adapterereignis& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* s = std::get_if<Adaptersatz>(&a)) {
        const auto& t = std::get<Adaptersatz>(b);
        return s->buchstabe == t.buchstabe && s->zaehler == t.zaehler && s->impulse == t.impulse &&
               s->text == t.text;
    }
    return bytesVon(a) == bytesVon(b);
}

} // namespace
} // namespace drehen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drehen;
    const auto [schnitte, strom] = fuzz::stromAus(data, size);

    const Ergebnis ganz = einspeisen(strom, {});
    std::string ohneTrenner;
    std::copy_if(strom.begin(), strom.end(), std::back_inserter(ohneTrenner),
                 [](char c) { return c != '\r' && c != '\n' && c != ' '; });
    fuzz::require(ganz.verbraucht.size() + ganz.gehalten == ohneTrenner.size() &&
                      std::string_view(ohneTrenner).starts_with(ganz.verbraucht),
                  "the items do not account for the bytes received");
    for (const auto& ereignis : ganz.ereignisse) {
        if (const auto* satz = std::get_if<Adaptersatz>(&ereignis)) {
            satzPruefen(*satz);
        }
    }

    const Ergebnis geteilt =
        einspeisen(strom, schnitte.empty() ? std::string_view("\0", 1) : schnitte);
    fuzz::require(geteilt.gehalten == ganz.gehalten &&
                      geteilt.ereignisse.size() == ganz.ereignisse.size() &&
                      std::equal(ganz.ereignisse.begin(), ganz.ereignisse.end(),
                                 geteilt.ereignisse.begin(), gleich),
                  "split differently, the stream gave other records");
    fuzz::require(geteilt.alsBox == ganz.alsBox && geteilt.alsAdapter == ganz.alsAdapter,
                  "split differently, the stream was taken for another kind");
    return 0;
}
