// The box simulator as a program: run the readout against it without hardware.

#include "selvane_sim.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view verwendung =
    "Verwendung: selvane-sim [--stumm] [--nur-9600] [--fehlerhaft | --folge | --fest X Y Z]\n"
    "                        [--leitungstakt] [--strom | --weckpause MS] [--kennung TEXT]\n"
    "                        [PROGRAMMVERZEICHNIS COMNUMMER]\n"
    "--kennung: genau 8 Zeichen. SIGUSR1 trennt die Box ab und schließt sie wieder an.\n";

std::optional<double> zahl(std::string_view text) {
    double wert = 0.0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size()) {
        return std::nullopt;
    }
    return wert;
}

using simleitung::ganzzahl;

struct Aufruf {
    selvane::Einstellungen einstellungen;
    simleitung::Comziel ziel;
};

bool festwerteLesen(const std::vector<std::string_view>& args, std::size_t& i, Aufruf& a) {
    if (i + 3 >= args.size()) {
        return false;
    }
    for (double& wert : a.einstellungen.festwerte) {
        const auto z = zahl(args[++i]);
        if (!z) {
            return false;
        }
        wert = *z;
    }
    a.einstellungen.bilder = selvane::Bildart::Fest;
    return true;
}

bool weckpauseLesen(const std::vector<std::string_view>& args, std::size_t& i, Aufruf& a) {
    const auto ms = i + 1 < args.size() ? ganzzahl(args[++i]) : std::nullopt;
    if (!ms || *ms < 0) {
        return false;
    }
    a.einstellungen.weckpause = std::chrono::milliseconds(*ms);
    return true;
}

// Byte for byte as the program compares it, so exactly eight bytes.
bool kennungLesen(const std::vector<std::string_view>& args, std::size_t& i, Aufruf& a) {
    if (i + 1 >= args.size() || args[i + 1].size() != drehen::Kennungsantwort.size()) {
        return false;
    }
    a.einstellungen.kennung = std::string(args[++i]);
    return true;
}

// The option at args[i] with its values; i ends on the last value.
bool wertLesen(const std::vector<std::string_view>& args, std::size_t& i, Aufruf& a) {
    if (args[i] == "--fest") {
        return festwerteLesen(args, i, a);
    }
    return args[i] == "--weckpause" ? weckpauseLesen(args, i, a) : kennungLesen(args, i, a);
}

std::optional<Aufruf> aufrufLesen(const std::vector<std::string_view>& args) {
    Aufruf a;
    std::vector<std::string_view> ziel;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--stumm") {
            a.einstellungen.stumm = true;
        } else if (arg == "--nur-9600") {
            a.einstellungen.nurBei9600 = true;
        } else if (arg == "--fehlerhaft") {
            a.einstellungen.bilder = selvane::Bildart::Fehlerhaft;
        } else if (arg == "--folge") {
            a.einstellungen.bilder = selvane::Bildart::Folge;
        } else if (arg == "--leitungstakt") {
            a.einstellungen.leitungstakt = true;
        } else if (arg == "--strom") {
            a.einstellungen.sendeart = selvane::Sendeart::Strom;
        } else if (arg == "--fest" || arg == "--weckpause" || arg == "--kennung") {
            if (!wertLesen(args, i, a)) {
                return std::nullopt;
            }
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            ziel.push_back(arg);
        }
    }
    const auto comziel = simleitung::comzielLesen(ziel);
    if (!comziel) {
        return std::nullopt;
    }
    a.ziel = *comziel;
    return a;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv, argv + argc);
    const auto aufruf = aufrufLesen(args);
    if (!aufruf) {
        std::fputs(verwendung.data(), stderr);
        return 2;
    }
    selvane::Simulator sim(aufruf->einstellungen);
    return simleitung::programmLauf(sim, aufruf->ziel, "Selvane-Simulator", "Box");
}
