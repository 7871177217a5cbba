#pragma once

// What the simulated devices share: the device's end of a pseudo-terminal, reachable as
// dosdevices/comN beside the program and written at the pace of the rate the program set on its
// end.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simleitung {

using Uhr = std::chrono::steady_clock;

// Rounded down, never below 0: a poll() timeout.
int millisekunden(Uhr::duration d);
// A whole decimal number filling the text; nothing when it is none or does not fit.
std::optional<int> ganzzahl(std::string_view text);

// Where a simulator program is reached.
struct Comziel {
    std::string programmverzeichnis;
    int comNummer = 0; // 0: no link, only the terminal's path
};
// From the arguments that are no options: none, or PROGRAMMVERZEICHNIS COMNUMMER (from 1).
std::optional<Comziel> comzielLesen(const std::vector<std::string_view>& ziel);

// Writing and closing must not race; the simulators hold their own lock for both. The
// descriptor may be polled meanwhile from their thread.
class Pseudoleitung {
public:
    // `anfangsrate`: the line's rate until the program sets its own.
    explicit Pseudoleitung(int anfangsrate);
    ~Pseudoleitung();
    Pseudoleitung(const Pseudoleitung&) = delete;
    Pseudoleitung& operator=(const Pseudoleitung&) = delete;

    // A new terminal, raw and non-blocking; a link made before now leads to it. False with the
    // reason in `fehler`.
    bool oeffnen(std::string& fehler);
    // Opens and closes the program's end once, so that until the program opens it the terminal
    // shows a hang-up, as a line does that nobody listens on.
    void einmalAuflegen();
    // Whether the program has its end open (after einmalAuflegen, or once it had it open).
    bool gegenstelleDa() const;
    // The program's side hangs up; the link dangles.
    void schliessen();
    bool offen() const { return master_ >= 0; }
    int deskriptor() const { return master_; }
    const std::string& geraetepfad() const { return geraetepfad_; }

    // Creates <programmverzeichnis>/dosdevices/com<n> pointing at the terminal; removed again
    // when the line is destroyed.
    bool comLinkAnlegen(const std::string& programmverzeichnis, int comNummer, std::string& fehler);

    // The bytes that went out: all of them, unless nobody listens or the line stays full. Paced,
    // each byte leaves when the line has clocked it out at its rate (10 bits a byte).
    std::size_t schreiben(std::string_view daten, bool getaktet);

    // The rate the program set on its end; 0 when it is none of the usual ones.
    int leitungsrate() const;
    // How long the line takes for this many bytes at its rate.
    std::chrono::nanoseconds leitungszeit(std::size_t bytes) const;

private:
    bool linkSetzen(std::string& fehler);
    std::size_t getaktetSchreiben(std::string_view daten);
    std::size_t direktSchreiben(std::string_view daten);

    int anfangsrate_;
    std::atomic<int> master_{-1};
    std::string geraetepfad_;
    std::string link_;
    Uhr::time_point leitungFrei_{}; // when the last byte written is through the line
};

} // namespace simleitung
