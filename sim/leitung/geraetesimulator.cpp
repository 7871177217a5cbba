#include "geraetesimulator.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace simleitung {

Geraetesimulator::~Geraetesimulator() {
    beenden();
}

bool Geraetesimulator::starten(std::string& fehler) {
    if (!terminalOeffnen(fehler)) {
        return false;
    }
    beginn_ = Uhr::now();
    threadStarten();
    return true;
}

bool Geraetesimulator::terminalOeffnen(std::string& fehler) {
    const std::lock_guard lock(schreibMutex_);
    if (!leitung_.oeffnen(fehler)) {
        return false;
    }
    terminalGeoeffnet();
    return true;
}

void Geraetesimulator::threadStarten() {
    thread_ = std::jthread([this](const std::stop_token& halt) { lauf(halt); });
}

bool Geraetesimulator::comLinkAnlegen(const std::string& programmverzeichnis, int comNummer,
                                      std::string& fehler) {
    return leitung_.comLinkAnlegen(programmverzeichnis, comNummer, fehler);
}

void Geraetesimulator::beenden() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
    const std::lock_guard lock(schreibMutex_);
    leitung_.schliessen();
}

bool Geraetesimulator::wiederkommen(std::string& fehler) {
    if (laeuft()) {
        return true;
    }
    frischEingeschaltet();
    if (!terminalOeffnen(fehler)) {
        return false;
    }
    threadStarten();
    return true;
}

int programmLauf(Geraetesimulator& sim, const Comziel& ziel, const char* name, const char* geraet) {
    // Blocked before the simulator's thread starts, so only sigwait below sees them.
    sigset_t signale;
    sigemptyset(&signale);
    sigaddset(&signale, SIGINT);
    sigaddset(&signale, SIGTERM);
    sigaddset(&signale, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &signale, nullptr);

    std::string fehler;
    if (!sim.starten(fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    std::printf("%s an %s\n", name, sim.geraetepfad().c_str());
    if (ziel.comNummer > 0) {
        if (!sim.comLinkAnlegen(ziel.programmverzeichnis, ziel.comNummer, fehler)) {
            std::fprintf(stderr, "%s\n", fehler.c_str());
            return 1;
        }
        std::printf("erreichbar als COM%d\n", ziel.comNummer);
    }
    std::fflush(stdout);
    int signal = 0;
    while (sigwait(&signale, &signal) == 0 && signal == SIGUSR1) {
        if (sim.laeuft()) {
            sim.verschwinden();
            std::printf("%s getrennt\n", geraet);
        } else if (sim.wiederkommen(fehler)) {
            std::printf("%s wieder da an %s\n", geraet, sim.geraetepfad().c_str());
        } else {
            std::fprintf(stderr, "%s\n", fehler.c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}

} // namespace simleitung
