// The adapter simulator as a program: run the readout against an open DRO adapter without one.

#include "adapter_sim.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view verwendung =
    "Verwendung: adapter-sim [--buchstaben XYZW] [--gross] [--zeilenende crlf|lf|keins]\n"
    "                        [--abstand MS] [--leitungstakt] [--stoerung N] [--drehzahl U]\n"
    "                        [--rate BAUD] [--folge | --fest X Y Z W]\n"
    "                        [PROGRAMMVERZEICHNIS COMNUMMER]\n"
    "--rate: 9600, 19200, 38400, 57600 oder 115200; die Anzeige stellt sie ein oder findet sie\n"
    "        (Baudrate \"Automatisch\").\n"
    "--taster 0|1: sendet den Zustand eines Tasters als \"p\".\n"
    "--buchstaben: einige von x, y, z, w, jeder höchstens einmal (Vorgabe xyz).\n"
    "SIGUSR1 trennt den Adapter ab und schließt ihn wieder an.\n";

struct Aufruf {
    adapter::Einstellungen einstellungen;
    simleitung::Comziel ziel;
};

using Args = std::vector<std::string_view>;

bool buchstabenLesen(std::string_view text, adapter::Einstellungen& e) {
    std::string buchstaben;
    for (const char c : text) {
        const char b = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (adapter::Skalenbuchstaben.find(b) == std::string_view::npos ||
            buchstaben.find(b) != std::string::npos) {
            return false;
        }
        buchstaben.push_back(b);
    }
    e.buchstaben = buchstaben;
    return !buchstaben.empty();
}

bool zeilenendeLesen(std::string_view text, adapter::Einstellungen& e) {
    constexpr std::array<std::pair<std::string_view, adapter::Zeilenende>, 3> arten{
        {{"crlf", adapter::Zeilenende::CrLf},
         {"lf", adapter::Zeilenende::Lf},
         {"keins", adapter::Zeilenende::Keins}}};
    for (const auto& [name, art] : arten) {
        if (text == name) {
            e.zeilenende = art;
            return true;
        }
    }
    return false;
}

// A whole number from `kleinster` on.
std::optional<int> zahlAb(std::string_view text, int kleinster) {
    const auto zahl = simleitung::ganzzahl(text);
    return zahl && *zahl >= kleinster ? zahl : std::nullopt;
}

bool festwerteLesen(const Args& args, std::size_t& i, adapter::Einstellungen& e) {
    if (i + e.festwerte.size() >= args.size()) {
        return false;
    }
    for (auto& wert : e.festwerte) {
        const auto zahl = simleitung::ganzzahl(args[++i]);
        if (!zahl) {
            return false;
        }
        wert = *zahl;
    }
    e.werte = adapter::Werteart::Fest;
    return true;
}

// The option at args[i] that takes one value; i ends on the value.
bool einzelwertLesen(const Args& args, std::size_t& i, adapter::Einstellungen& e) {
    const std::string_view option = args[i];
    if (i + 1 >= args.size()) {
        return false;
    }
    const std::string_view wert = args[++i];
    if (option == "--buchstaben") {
        return buchstabenLesen(wert, e);
    }
    if (option == "--zeilenende") {
        return zeilenendeLesen(wert, e);
    }
    const auto zahl = zahlAb(wert, option == "--abstand" ? 1 : 0);
    if (!zahl) {
        return false;
    }
    if (option == "--abstand") {
        e.abstand = std::chrono::milliseconds(*zahl);
    } else if (option == "--rate") {
        constexpr std::array<int, 5> raten{9600, 19200, 38400, 57600, 115200};
        if (std::find(raten.begin(), raten.end(), *zahl) == raten.end()) {
            return false;
        }
        e.eigeneRate = *zahl;
    } else if (option == "--taster") {
        if (*zahl > 1) {
            return false;
        }
        e.taster = *zahl == 1;
    } else if (option == "--stoerung") {
        e.stoerungAlle = *zahl;
    } else {
        e.drehzahl = *zahl;
    }
    return true;
}

bool optionLesen(const Args& args, std::size_t& i, adapter::Einstellungen& e) {
    const std::string_view arg = args[i];
    if (arg == "--gross") {
        e.gross = true;
    } else if (arg == "--leitungstakt") {
        e.leitungstakt = true;
    } else if (arg == "--folge") {
        e.werte = adapter::Werteart::Folge;
    } else if (arg == "--fest") {
        return festwerteLesen(args, i, e);
    } else if (arg == "--buchstaben" || arg == "--zeilenende" || arg == "--abstand" ||
               arg == "--stoerung" || arg == "--drehzahl" || arg == "--rate" || arg == "--taster") {
        return einzelwertLesen(args, i, e);
    } else {
        return false;
    }
    return true;
}

std::optional<Aufruf> aufrufLesen(const Args& args) {
    Aufruf a;
    Args ziel;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!args[i].starts_with("--")) {
            ziel.push_back(args[i]);
        } else if (!optionLesen(args, i, a.einstellungen)) {
            return std::nullopt;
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
    const Args args(argv, argv + argc);
    const auto aufruf = aufrufLesen(args);
    if (!aufruf) {
        std::fputs(verwendung.data(), stderr);
        return 2;
    }
    adapter::Simulator sim(aufruf->einstellungen);
    return simleitung::programmLauf(sim, aufruf->ziel, "Adapter-Simulator", "Adapter");
}
