#pragma once

// Finds the interface box's identification reply, position frames and reference marks in the
// received byte stream by their content, so that how the box paces its bytes (wake-up byte,
// pauses, frames back to back, a frame split over several reads) does not matter.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drehen {

// The reply by which the interface box identifies itself, unless the settings name another.
inline constexpr std::string_view Kennungsantwort = "SLV-0192";
inline constexpr int Antwortlaenge = 8;
inline constexpr int Positionstelegrammlaenge = 33;
static_assert(Kennungsantwort.size() == Antwortlaenge);

// The raw counts of channels 1-3 in a position frame "X<number>Y<number>Z<number>" of 33
// characters, blanks read as "0", "." as the decimal point, each number times 1000. Nothing when
// the frame is malformed or a number does not parse.
std::optional<std::array<double, 3>> telegrammAuswerten(std::string_view telegramm);

struct Positionsdaten {
    std::array<double, 3> rohwerte;
    std::string text; // the 33 characters as received
};
struct Referenzmarke {};
struct KennungEmpfangen {}; // the configured reply was seen
struct Verworfen {
    std::string bytes; // a run of skipped bytes; runs may be cut differently for other splits
};
using Empfangsereignis = std::variant<Positionsdaten, Referenzmarke, KennungEmpfangen, Verworfen>;

class Empfangsparser {
public:
    // A reply of other than 8 characters is never recognised.
    explicit Empfangsparser(std::string kennungsantwort);

    // Feeds whatever read() returned; appends the recognised items in stream order.
    void einspeisen(std::string_view daten, std::vector<Empfangsereignis>& ereignisse);
    // Forgets a partial item (port reopened, identification request).
    void zuruecksetzen() { gehalten_ = 0; }

    // Bytes held for an item not yet complete; never more than one frame's.
    std::size_t gehalteneBytes() const { return gehalten_; }
    std::string_view gehaltenerText() const { return {puffer_.data(), gehalten_}; }
    // Bytes the item begun so far still needs at the least; 1 when none is begun. Reading
    // fewer cannot finish anything.
    std::size_t fehlendeBytes() const;

private:
    enum class Befund { Warten, Kennung, Bild, Marke, Fremd };

    Befund pruefen() const;
    bool koennteKennungSein() const;
    bool koennteBildSein() const;
    void auswerten(std::vector<Empfangsereignis>& ereignisse);
    void melden(Empfangsereignis ereignis, std::vector<Empfangsereignis>& ereignisse);
    void verwerfenMelden(std::vector<Empfangsereignis>& ereignisse);
    void vorneEntfernen(std::size_t anzahl);

    std::string kennung_;
    std::array<char, Positionstelegrammlaenge> puffer_{};
    std::size_t gehalten_ = 0;
    std::string verworfen_; // skipped in this call and not yet reported
};

// The reply of a box of another make, found between the frames that may flow around it: fed
// the parser's items after the identification request, in stream order.
class Fremdantwort {
public:
    void beginnen();
    void aufnehmen(const Empfangsereignis& ereignis);
    // The 8 characters that answered, or empty; `gehalten` is what the parser has not decided on.
    std::string kennung(std::string_view gehalten) const;

private:
    std::string luecke_; // the bytes since the last frame
    std::string vorige_; // the reply found in an earlier gap
};

// The reply among the bytes between two frames: line ends, fill and wake-up bytes around it left
// off. Empty when fewer than 8 characters remain; of more, the last 8.
std::string antwortIn(std::string_view luecke);

} // namespace drehen
