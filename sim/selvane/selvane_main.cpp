// The box simulator as a program: run the readout against it without hardware.

#include "selvane_sim.h"

#include <charconv>
#include <chrono>
#include <csignal>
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

std::optional<int> ganzzahl(std::string_view text) {
    int wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size()) {
        return std::nullopt;
    }
    return wert;
}

struct Aufruf {
    selvane::Einstellungen einstellungen;
    std::string programmverzeichnis;
    int comNummer = 0; // 0: no link, only the terminal's path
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
    if (ziel.empty()) {
        return a;
    }
    const auto nummer = ziel.size() == 2 ? ganzzahl(ziel[1]) : std::nullopt;
    if (!nummer || *nummer < 1) {
        return std::nullopt;
    }
    a.programmverzeichnis = ziel[0];
    a.comNummer = *nummer;
    return a;
}

// Pulls the box off the line or plugs it back in.
void umschalten(selvane::Simulator& sim) {
    std::string fehler;
    if (sim.laeuft()) {
        sim.verschwinden();
        std::printf("Box getrennt\n");
    } else if (sim.wiederkommen(fehler)) {
        std::printf("Box wieder da an %s\n", sim.geraetepfad().c_str());
    } else {
        std::fprintf(stderr, "%s\n", fehler.c_str());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv, argv + argc);
    const auto aufruf = aufrufLesen(args);
    if (!aufruf) {
        std::fputs(verwendung.data(), stderr);
        return 2;
    }
    // Blocked before the simulator's thread starts, so only sigwait below sees them.
    sigset_t signale;
    sigemptyset(&signale);
    sigaddset(&signale, SIGINT);
    sigaddset(&signale, SIGTERM);
    sigaddset(&signale, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &signale, nullptr);

    selvane::Simulator sim(aufruf->einstellungen);
    std::string fehler;
    if (!sim.starten(fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    std::printf("Selvane-Simulator an %s\n", sim.geraetepfad().c_str());
    if (aufruf->comNummer > 0) {
        if (!sim.comLinkAnlegen(aufruf->programmverzeichnis, aufruf->comNummer, fehler)) {
            std::fprintf(stderr, "%s\n", fehler.c_str());
            return 1;
        }
        std::printf("erreichbar als COM%d\n", aufruf->comNummer);
    }
    std::fflush(stdout);
    int signal = 0;
    while (sigwait(&signale, &signal) == 0 && signal == SIGUSR1) {
        umschalten(sim);
    }
    return 0;
}
