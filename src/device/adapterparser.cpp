#include "device/adapterparser.h"

#include <cmath>
#include <limits>

namespace drehen {

namespace {

constexpr char Satzende = ';';
constexpr char Bruchstrich = '/';
constexpr double MikrosekundenJeMinute = 60e6;

// Ten digits always fit: a count beyond 64 bits cannot arise from a record that is taken.
static_assert(9'999'999'999 <= std::numeric_limits<std::int64_t>::max());

char klein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool istBuchstabe(char c) {
    return Adapterbuchstaben.find(klein(c)) != std::string_view::npos;
}

bool istTrenner(char c) {
    return c == '\r' || c == '\n' || c == ' ';
}

bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}

std::int64_t zahl(std::string_view ziffern) {
    std::int64_t betrag = 0;
    for (const char c : ziffern) {
        betrag = betrag * 10 + (c - '0');
    }
    return betrag;
}

} // namespace

std::optional<std::int64_t> drehzahlAusImpulsen(std::int64_t mikrosekunden, std::int64_t impulse,
                                                int jeUmdrehung) {
    if (impulse == 0) {
        return 0; // standing still
    }
    if (mikrosekunden <= 0 || jeUmdrehung <= 0) {
        return std::nullopt;
    }
    return std::llround(static_cast<double>(impulse) * MikrosekundenJeMinute /
                        (static_cast<double>(mikrosekunden) * jeUmdrehung));
}

void Adapterparser::einspeisen(std::string_view daten, std::vector<Adapterereignis>& ereignisse) {
    // Byte by byte, so that every record is decided on the same bytes however the reads split
    // the stream, and a value is out the moment its ";" is in.
    for (const char c : daten) {
        zeichen(c, ereignisse);
    }
    verwerfenMelden(ereignisse);
}

void Adapterparser::zeichen(char c, std::vector<Adapterereignis>& ereignisse) {
    if (gehalten_ > 0 && satzFortsetzen(c, ereignisse)) {
        return;
    }
    // Nothing begun, or the record begun was cut: this byte may start the next one.
    if (istBuchstabe(c)) {
        puffer_[0] = c;
        gehalten_ = 1;
        bruchstrich_ = 0;
    } else if (!istTrenner(c)) {
        verworfen_.push_back(c);
    }
}

// False when `c` does not belong to the record begun, which is then skipped.
bool Adapterparser::satzFortsetzen(char c, std::vector<Adapterereignis>& ereignisse) {
    const std::size_t stellen = ziffern();
    if (c == Satzende && stellen > 0) {
        satzMelden(ereignisse);
        return true;
    }
    const bool bruch = c == Bruchstrich && bruchstrich_ == 0 && stellen > 0 &&
                       klein(puffer_[0]) == Drehzahlbuchstabe && puffer_[1] != '-';
    if ((istZiffer(c) && stellen < Adapterstellen) || (c == '-' && gehalten_ == 1) || bruch) {
        if (bruch) {
            bruchstrich_ = gehalten_;
        }
        puffer_[gehalten_++] = c;
        return true;
    }
    verworfen_.append(puffer_.data(), gehalten_);
    gehalten_ = 0;
    bruchstrich_ = 0;
    return false;
}

// Of the number being read: after the "/" the pulses'.
std::size_t Adapterparser::ziffern() const {
    if (bruchstrich_ > 0) {
        return gehalten_ - bruchstrich_ - 1;
    }
    const bool minus = gehalten_ > 1 && puffer_[1] == '-';
    return gehalten_ - 1 - (minus ? 1 : 0);
}

std::size_t Adapterparser::fehlendeBytes() const {
    // A digit and ";" after the letter or the minus, else ";" alone.
    return gehalten_ > 0 && ziffern() == 0 ? 2 : 1;
}

void Adapterparser::satzMelden(std::vector<Adapterereignis>& ereignisse) {
    const std::string_view gehalten(puffer_.data(), gehalten_);
    const bool minus = gehalten[1] == '-';
    const std::size_t ende = bruchstrich_ > 0 ? bruchstrich_ : gehalten_;
    const std::int64_t betrag = zahl(gehalten.substr(minus ? 2 : 1, ende - (minus ? 2 : 1)));
    Adaptersatz satz;
    satz.buchstabe = klein(puffer_[0]);
    satz.zaehler = minus ? -betrag : betrag;
    if (bruchstrich_ > 0) {
        satz.impulse = zahl(gehalten.substr(bruchstrich_ + 1));
    }
    satz.text.assign(gehalten);
    satz.text.push_back(Satzende);
    gehalten_ = 0;
    bruchstrich_ = 0;
    verwerfenMelden(ereignisse);
    ereignisse.push_back(std::move(satz));
}

void Adapterparser::verwerfenMelden(std::vector<Adapterereignis>& ereignisse) {
    if (!verworfen_.empty()) {
        ereignisse.push_back(Verworfen{verworfen_});
        verworfen_.clear();
    }
}

} // namespace drehen
