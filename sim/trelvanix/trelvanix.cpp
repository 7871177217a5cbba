// Substitute for the evaluation electronics' USB library: three scales in a slow demo motion, or
// whatever the scenario file beside the library prescribes, so the readout runs without hardware
// and tests can steer every value between two cycles.

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// The version record, read by the program from the file without loading it: an ELF note named
// "VERSIONINFO" of type 1 whose content is name and value pairs, each text ended by a zero byte.
constexpr char versionsnotizName[] = "VERSIONINFO";
constexpr char versionsnotizText[] = "ProductVersion\0"
                                     "2.1.0.3\0"
                                     "FileVersion\0"
                                     "2.1.0.3";

// Note contents are padded to four bytes.
template <std::size_t N>
constexpr std::array<char, (N + 3) / 4 * 4> aufgefuellt(const char (&text)[N]) {
    std::array<char, (N + 3) / 4 * 4> aus{};
    for (std::size_t i = 0; i < N; ++i)
        aus[i] = text[i];
    return aus;
}

struct Versionsnotiz {
    std::uint32_t namenslaenge = sizeof versionsnotizName;
    std::uint32_t textlaenge = sizeof versionsnotizText;
    std::uint32_t typ = 1;
    std::array<char, (sizeof versionsnotizName + 3) / 4 * 4> name = aufgefuellt(versionsnotizName);
    std::array<char, (sizeof versionsnotizText + 3) / 4 * 4> text = aufgefuellt(versionsnotizText);
};

[[gnu::used, gnu::section(".note.trelvanix.version"),
  gnu::aligned(4)]] constexpr Versionsnotiz versionsnotiz{};

using Uhr = std::chrono::steady_clock;

constexpr std::size_t kanalanzahl = 12;
constexpr std::size_t referenzkanaele = 3;
constexpr std::size_t ausgabenanzahl = 40;
constexpr std::size_t statusAusgabe = 3 * kanalanzahl; // after counts, reference states, errors
constexpr std::size_t firmwareAusgabe = statusAusgabe + 1;
constexpr double zaehlbereich = 16777216.0; // 24-bit counter
constexpr double refNicht = 0.0;
constexpr double refLaeuft = 2.0;
constexpr double refGefunden = 16.0;
constexpr auto referenzfahrt = std::chrono::milliseconds(1500);
constexpr std::string_view szenarioName = "trelvanix_szenario.txt";

constexpr double standardGeraetestatus = 1.0;
constexpr double standardFirmware = 123.0;
constexpr double standardProduktId = 63623.0;

struct Demobewegung {
    double amplitude;
    double periodeSekunden;
};
constexpr std::array<Demobewegung, 3> demo{{{25000.0, 20.0}, {120000.0, 33.0}, {8000.0, 47.0}}};

using Wert = std::optional<double>;
using Kanalwerte = std::array<Wert, kanalanzahl>;

// Every value the file may set; an empty entry leaves the default or the simulation in charge.
struct Szenario {
    Wert geraetestatus;
    Wert firmwareversion;
    Wert produktId;
    Kanalwerte rohwert;
    Kanalwerte refstatus;
    Kanalwerte fehlercode;
};

constexpr std::array<std::pair<std::string_view, Wert Szenario::*>, 3> geraeteschluessel{{
    {"geraetestatus", &Szenario::geraetestatus},
    {"firmwareversion", &Szenario::firmwareversion},
    {"produktid", &Szenario::produktId},
}};

constexpr std::array<std::pair<std::string_view, Kanalwerte Szenario::*>, 3> kanalschluessel{{
    {"rohwert", &Szenario::rohwert},
    {"refstatus", &Szenario::refstatus},
    {"fehlercode", &Szenario::fehlercode},
}};

// What identifies one version of the file; a missing file is the default value.
struct Dateistempel {
    bool vorhanden = false;
    dev_t geraet = 0;
    ino_t inode = 0;
    off_t groesse = 0;
    std::time_t sekunden = 0;
    long nanosekunden = 0;
    bool operator==(const Dateistempel&) const = default;
};

struct Zustand {
    std::optional<Uhr::time_point> start;
    std::array<std::optional<Uhr::time_point>, referenzkanaele> referenzBeginn;
    std::filesystem::path szenarioPfad;
    Dateistempel stempel;
    std::optional<Uhr::time_point> geprueft;
    Szenario szenario;
};

Zustand& zustand() {
    static Zustand z;
    return z;
}

std::filesystem::path eigenerOrdner() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&zustand), &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::error_code fehler;
    return std::filesystem::absolute(info.dli_fname, fehler).parent_path();
}

std::string_view beschnitten(std::string_view text) {
    constexpr std::string_view leer = " \t\r\n";
    const auto anfang = text.find_first_not_of(leer);
    if (anfang == std::string_view::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(leer) - anfang + 1);
}

Wert zahl(std::string_view text) {
    double wert = 0.0;
    const auto ende = text.data() + text.size();
    const auto [rest, fehler] = std::from_chars(text.data(), ende, wert);
    if (fehler != std::errc{} || rest != ende || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

// "kanal<n>.<feld>" with n = 1..12; anything else finds nothing.
Wert* kanalfeld(Szenario& szenario, std::string_view schluessel) {
    constexpr std::string_view praefix = "kanal";
    const auto punkt = schluessel.find('.');
    if (!schluessel.starts_with(praefix) || punkt == std::string_view::npos)
        return nullptr;
    std::size_t kanal = 0;
    const auto nummer = schluessel.substr(praefix.size(), punkt - praefix.size());
    const auto [rest, fehler] =
        std::from_chars(nummer.data(), nummer.data() + nummer.size(), kanal);
    if (fehler != std::errc{} || rest != nummer.data() + nummer.size() || kanal < 1 ||
        kanal > kanalanzahl)
        return nullptr;
    for (const auto& [name, feld] : kanalschluessel)
        if (schluessel.substr(punkt + 1) == name)
            return &(szenario.*feld)[kanal - 1];
    return nullptr;
}

Wert* feldFuer(Szenario& szenario, std::string_view schluessel) {
    for (const auto& [name, feld] : geraeteschluessel)
        if (schluessel == name)
            return &(szenario.*feld);
    return kanalfeld(szenario, schluessel);
}

void zeileUebernehmen(Szenario& szenario, std::string_view zeile) {
    zeile = zeile.substr(0, zeile.find('#'));
    const auto gleich = zeile.find('=');
    if (gleich == std::string_view::npos)
        return;
    std::string schluessel(beschnitten(zeile.substr(0, gleich)));
    for (char& c : schluessel)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    Wert* feld = feldFuer(szenario, schluessel);
    const Wert wert = zahl(beschnitten(zeile.substr(gleich + 1)));
    if (feld != nullptr && wert)
        *feld = wert;
}

Szenario szenarioLesen(const std::filesystem::path& pfad) {
    Szenario szenario;
    std::ifstream datei(pfad);
    for (std::string zeile; std::getline(datei, zeile);)
        zeileUebernehmen(szenario, zeile);
    return szenario;
}

Dateistempel stempelVon(const std::filesystem::path& pfad) {
    struct stat info {};
    if (stat(pfad.c_str(), &info) != 0)
        return {};
    return {true,         info.st_dev,         info.st_ino,
            info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// File times come from a coarse kernel clock, so two same-sized writes a few milliseconds apart
// can carry one stamp; a file that young is therefore read again on every call.
bool kuerzlichGeschrieben(const Dateistempel& stempel) {
    constexpr std::time_t unsicherSekunden = 2;
    return stempel.vorhanden && std::time(nullptr) - stempel.sekunden < unsicherSekunden;
}

// A file left alone for a while is looked at ten times a second, not at every call: the program
// calls a hundred times a second, and a file check each time would be most of its cost at rest.
bool baldWiederPruefen(Zustand& z) {
    constexpr auto pruefabstand = std::chrono::milliseconds(100);
    const auto jetzt = Uhr::now();
    if (z.geprueft && jetzt - *z.geprueft < pruefabstand && !kuerzlichGeschrieben(z.stempel))
        return true;
    z.geprueft = jetzt;
    return false;
}

void szenarioAktualisieren(Zustand& z) {
    if (z.szenarioPfad.empty())
        z.szenarioPfad = eigenerOrdner() / szenarioName;
    if (baldWiederPruefen(z))
        return;
    const Dateistempel stempel = stempelVon(z.szenarioPfad);
    if (stempel == z.stempel && !kuerzlichGeschrieben(stempel))
        return;
    z.stempel = stempel;
    z.szenario = stempel.vorhanden ? szenarioLesen(z.szenarioPfad) : Szenario{};
}

// Every call starts with this, so the demo clock and the scenario are ready whichever comes first.
Zustand& aktuellerZustand() {
    Zustand& z = zustand();
    if (!z.start)
        z.start = Uhr::now();
    szenarioAktualisieren(z);
    return z;
}

// Negative positions wrap like the device's counter.
double alsZaehlerstand(double position) {
    double rest = std::fmod(position, zaehlbereich);
    if (rest < 0.0)
        rest += zaehlbereich;
    return rest == 0.0 ? 0.0 : rest; // never a negative zero
}

double demoPosition(const Zustand& z, Uhr::time_point jetzt, std::size_t kanal) {
    if (kanal >= demo.size())
        return 0.0;
    const std::chrono::duration<double> vergangen = jetzt - *z.start;
    const auto& bewegung = demo[kanal];
    const double winkel = 2.0 * std::numbers::pi * vergangen.count() / bewegung.periodeSekunden;
    return std::round(bewegung.amplitude * std::sin(winkel));
}

double simulierterRefstatus(const Zustand& z, Uhr::time_point jetzt, std::size_t kanal) {
    if (kanal >= referenzkanaele || !z.referenzBeginn[kanal])
        return refNicht;
    return jetzt - *z.referenzBeginn[kanal] < referenzfahrt ? refLaeuft : refGefunden;
}

std::array<double, ausgabenanzahl> messwerte(const Zustand& z) {
    const Szenario& s = z.szenario;
    const auto jetzt = Uhr::now();
    std::array<double, ausgabenanzahl> werte{};
    for (std::size_t k = 0; k < kanalanzahl; ++k) {
        werte[k] = alsZaehlerstand(s.rohwert[k].value_or(demoPosition(z, jetzt, k)));
        werte[kanalanzahl + k] = s.refstatus[k].value_or(simulierterRefstatus(z, jetzt, k));
        werte[2 * kanalanzahl + k] = s.fehlercode[k].value_or(0.0);
    }
    werte[statusAusgabe] = s.geraetestatus.value_or(standardGeraetestatus);
    werte[firmwareAusgabe] = s.firmwareversion.value_or(standardFirmware);
    return werte;
}

void schreiben(double* ziel, double wert) {
    if (ziel != nullptr)
        *ziel = wert;
}

} // namespace

extern "C" {

[[gnu::visibility("default")]] void install(double /*unbenutzt*/, double /*schluessel*/,
                                            double* geraetestatus, double* firmwareversion,
                                            double* reserve1, double* produktId, double* reserve2) {
    const Szenario& s = aktuellerZustand().szenario;
    schreiben(geraetestatus, s.geraetestatus.value_or(standardGeraetestatus));
    schreiben(firmwareversion, s.firmwareversion.value_or(standardFirmware));
    schreiben(reserve1, 0.0);
    schreiben(produktId, s.produktId.value_or(standardProduktId));
    schreiben(reserve2, 0.0);
}

[[gnu::visibility("default")]] void
sensorwert(double* p1, double* p2, double* p3, double* p4, double* p5, double* p6, double* p7,
           double* p8, double* p9, double* p10, double* p11, double* p12, double* p13, double* p14,
           double* p15, double* p16, double* p17, double* p18, double* p19, double* p20,
           double* p21, double* p22, double* p23, double* p24, double* p25, double* p26,
           double* p27, double* p28, double* p29, double* p30, double* p31, double* p32,
           double* p33, double* p34, double* p35, double* p36, double* p37, double* p38,
           double* p39, double* p40) {
    const std::array<double*, ausgabenanzahl> ziele{
        p1,  p2,  p3,  p4,  p5,  p6,  p7,  p8,  p9,  p10, p11, p12, p13, p14,
        p15, p16, p17, p18, p19, p20, p21, p22, p23, p24, p25, p26, p27, p28,
        p29, p30, p31, p32, p33, p34, p35, p36, p37, p38, p39, p40};
    const auto werte = messwerte(aktuellerZustand());
    for (std::size_t i = 0; i < ziele.size(); ++i)
        schreiben(ziele[i], werte[i]);
}

// Nothing is held open, and the program may still fetch values after closing.
[[gnu::visibility("default")]] void USBClose() {}

#if !TRELVANIX_OHNE_REFERENZ
[[gnu::visibility("default")]] void Ref_punkt_anfahren(double kanal) {
    Zustand& z = aktuellerZustand();
    for (std::size_t k = 0; k < referenzkanaele; ++k)
        if (kanal == static_cast<double>(k + 1))
            z.referenzBeginn[k] = Uhr::now();
}
#endif

} // extern "C"
