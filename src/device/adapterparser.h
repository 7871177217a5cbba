#pragma once

// Finds the records of the open DRO adapters' text protocol ("x-12345;") in the received byte
// stream by their content, so that how the reads cut the stream and what an adapter puts between
// its reports (CR LF, LF, blanks or nothing) do not matter.

#include "device/empfangsparser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drehen {

// x, y, z, w: scale inputs; t: spindle speed in 1/min, or in its raw form "t<time>/<pulses>;";
// p: probe (0/1); v: firmware version. Adapters send them in upper or lower case; the parser
// reports them in lower case.
inline constexpr std::string_view Adapterbuchstaben = "xyzwtpv";
inline constexpr std::size_t Adapterstellen = 10;
inline constexpr char Drehzahlbuchstabe = 't';
// The raw speed form, the longest record: letter, time, "/", pulses; the ";" ends the record and
// is never held.
inline constexpr std::size_t Adaptersatzhoechstlaenge = 2 + 2 * Adapterstellen;

struct Adaptersatz {
    char buchstabe = 0;       // lower case
    std::int64_t zaehler = 0; // raw count, speed, probe state or version, as the letter says;
                              // in the raw speed form the time in microseconds
    std::optional<std::int64_t> impulse; // the raw speed form's pulses within that time
    std::string text;                    // the record as received, ";" included
};

// The speed in 1/min of `impulse` pulses within `mikrosekunden`, at `jeUmdrehung` pulses a
// revolution, rounded; none when the time is 0 and pulses were counted.
std::optional<std::int64_t> drehzahlAusImpulsen(std::int64_t mikrosekunden, std::int64_t impulse,
                                                int jeUmdrehung);
using Adapterereignis = std::variant<Adaptersatz, Verworfen>;

// A record is a letter, an optional minus, 1 to 10 digits and ";"; the speed's raw form is "t",
// 1 to 10 digits, "/", 1 to 10 digits and ";". Anything else (an unknown
// letter, a record without digits or with more than 10, a record cut by any other byte) is
// skipped and yields no value. CR, LF and blanks between records are passed over unreported.
class Adapterparser {
public:
    // Feeds whatever read() returned; appends the records and skipped runs in stream order.
    void einspeisen(std::string_view daten, std::vector<Adapterereignis>& ereignisse);
    // Forgets a record begun (port reopened).
    void zuruecksetzen() {
        gehalten_ = 0;
        bruchstrich_ = 0;
    }

    // Bytes held for a record not yet complete; never more than Adaptersatzhoechstlaenge.
    std::size_t gehalteneBytes() const { return gehalten_; }
    // Bytes the record begun still needs at the least; 1 when none is begun. A report's length
    // is not known before its end (counts change their number of digits, letters come and go),
    // so no more than the record begun can be promised.
    std::size_t fehlendeBytes() const;

private:
    void zeichen(char c, std::vector<Adapterereignis>& ereignisse);
    bool satzFortsetzen(char c, std::vector<Adapterereignis>& ereignisse);
    std::size_t ziffern() const;
    void satzMelden(std::vector<Adapterereignis>& ereignisse);
    void verwerfenMelden(std::vector<Adapterereignis>& ereignisse);

    std::array<char, Adaptersatzhoechstlaenge> puffer_{};
    std::size_t gehalten_ = 0;
    std::size_t bruchstrich_ = 0; // where the raw speed form's "/" is held; 0: none
    std::string verworfen_;       // skipped in this call and not yet reported
};

} // namespace drehen
