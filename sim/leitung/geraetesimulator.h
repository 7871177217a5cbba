#pragma once

// The life of a simulated device on its pseudo-terminal, shared by the box and the adapter: a
// thread of its own that answers and sends, pulled off the line and plugged back in behind the
// same link.

#include "pseudoleitung.h"

#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace simleitung {

class Geraetesimulator {
public:
    Geraetesimulator(const Geraetesimulator&) = delete;
    Geraetesimulator& operator=(const Geraetesimulator&) = delete;

    // Opens the pseudo-terminal and starts the device's thread; false with the reason in `fehler`.
    bool starten(std::string& fehler);
    const std::string& geraetepfad() const { return leitung_.geraetepfad(); }
    // Creates <programmverzeichnis>/dosdevices/com<n> pointing at the terminal; removed again
    // when the simulator ends.
    bool comLinkAnlegen(const std::string& programmverzeichnis, int comNummer, std::string& fehler);

    // Stops and closes the terminal: the program's side hangs up.
    void beenden();
    // Like a device switched off or pulled: the terminal closes, the link dangles.
    void verschwinden() { beenden(); }
    // A new terminal behind the same link, the device fresh from power-up.
    bool wiederkommen(std::string& fehler);
    bool laeuft() const { return leitung_.offen(); }

protected:
    // `anfangsrate`: the line's rate until the program sets its own.
    explicit Geraetesimulator(int anfangsrate) : leitung_(anfangsrate) {}
    // A derived device ends the thread with beenden() in its own destructor, since the thread
    // uses its members.
    virtual ~Geraetesimulator();

    // The device's thread, until `halt` is requested.
    virtual void lauf(const std::stop_token& halt) = 0;
    // Before the thread starts again after wiederkommen(): forget what was half done.
    virtual void frischEingeschaltet() {}
    // After a new terminal is open, with schreibMutex_ held.
    virtual void terminalGeoeffnet() {}

    simleitung::Pseudoleitung leitung_;
    std::mutex schreibMutex_; // writing and closing the line
    Uhr::time_point beginn_;

private:
    bool terminalOeffnen(std::string& fehler);
    void threadStarten();

    std::jthread thread_;
};

// A simulator program's life: the device on its terminal (and link, with a COM number), then
// pulled off the line and plugged back in at each SIGUSR1, until SIGINT or SIGTERM. `name` opens
// the first line printed, `geraet` the lines of pulling off and plugging in.
int programmLauf(Geraetesimulator& sim, const Comziel& ziel, const char* name, const char* geraet);

} // namespace simleitung
