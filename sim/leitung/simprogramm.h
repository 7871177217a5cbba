#pragma once

// The life of a simulator program: on its terminal and link, then pulled off the line and plugged
// back in at each SIGUSR1, until SIGINT or SIGTERM.

#include "pseudoleitung.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>

namespace simleitung {

// `Simulator` has starten, comLinkAnlegen, geraetepfad, laeuft, verschwinden and wiederkommen;
// `name` opens the first line printed, `geraet` the lines of pulling off and plugging in.
template <typename Simulator>
int programmLauf(Simulator& sim, const Comziel& ziel, const char* name, const char* geraet) {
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
