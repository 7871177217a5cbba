#include "device/empfangsparser.h"

#include "common/numbers.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace drehen {

namespace {

constexpr double Zaehlschritte = 1000.0;
constexpr auto Bildlaenge = static_cast<std::size_t>(Positionstelegrammlaenge);
constexpr auto Kennungslaenge = static_cast<std::size_t>(Antwortlaenge);
constexpr std::size_t Feldbreite = 10;
constexpr std::size_t StelleY = Feldbreite + 1;
constexpr std::size_t StelleZ = 2 * StelleY;

std::optional<double> zaehlwert(std::string_view feld) {
    const auto zahl =
        parseNumber(QString::fromLatin1(feld.data(), static_cast<qsizetype>(feld.size())), u'.');
    if (!zahl || !std::isfinite(*zahl * Zaehlschritte)) {
        return std::nullopt;
    }
    return *zahl * Zaehlschritte;
}

} // namespace

std::optional<std::array<double, 3>> telegrammAuswerten(std::string_view telegramm) {
    if (telegramm.size() != Bildlaenge || telegramm.front() != 'X') {
        return std::nullopt;
    }
    std::string text(telegramm);
    std::replace(text.begin(), text.end(), ' ', '0');
    const std::string_view t = text;
    const auto y = t.find('Y', 1);
    const auto z = y == std::string_view::npos ? y : t.find('Z', y + 1);
    if (z == std::string_view::npos) {
        return std::nullopt;
    }
    const std::array<std::string_view, 3> felder{t.substr(1, y - 1), t.substr(y + 1, z - y - 1),
                                                 t.substr(z + 1)};
    std::array<double, 3> werte{};
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const auto wert = zaehlwert(felder[i]);
        if (!wert) {
            return std::nullopt;
        }
        werte[i] = *wert;
    }
    return werte;
}

Empfangsparser::Empfangsparser(std::string kennungsantwort)
    : kennung_(kennungsantwort.size() == Kennungslaenge ? std::move(kennungsantwort)
                                                        : std::string()) {}

void Empfangsparser::einspeisen(std::string_view daten, std::vector<Empfangsereignis>& ereignisse) {
    // Byte by byte, so that every item is decided on the same bytes however the reads split the
    // stream, and a frame is out the moment its last byte is in.
    for (const char zeichen : daten) {
        puffer_[gehalten_++] = zeichen;
        auswerten(ereignisse);
    }
    verwerfenMelden(ereignisse);
}

void Empfangsparser::auswerten(std::vector<Empfangsereignis>& ereignisse) {
    while (gehalten_ > 0) {
        switch (pruefen()) {
        case Befund::Warten:
            return;
        case Befund::Kennung:
            melden(KennungEmpfangen{}, ereignisse);
            vorneEntfernen(Kennungslaenge);
            break;
        case Befund::Bild: {
            const std::string_view text(puffer_.data(), Bildlaenge);
            if (const auto werte = telegrammAuswerten(text)) {
                melden(Positionsdaten{*werte, std::string(text)}, ereignisse);
                vorneEntfernen(Bildlaenge);
            } else {
                verworfen_.push_back(puffer_[0]);
                vorneEntfernen(1);
            }
            break;
        }
        case Befund::Marke:
            melden(Referenzmarke{}, ereignisse);
            vorneEntfernen(1);
            break;
        case Befund::Fremd:
            verworfen_.push_back(puffer_[0]);
            vorneEntfernen(1);
            break;
        }
    }
}

Empfangsparser::Befund Empfangsparser::pruefen() const {
    if (gehalten_ >= Kennungslaenge && !kennung_.empty() &&
        std::memcmp(puffer_.data(), kennung_.data(), Kennungslaenge) == 0) {
        return Befund::Kennung;
    }
    const bool bild = koennteBildSein();
    if (bild && gehalten_ == Bildlaenge) {
        return Befund::Bild;
    }
    if (bild || koennteKennungSein()) {
        return Befund::Warten;
    }
    return puffer_[0] == 'E' ? Befund::Marke : Befund::Fremd;
}

std::size_t Empfangsparser::fehlendeBytes() const {
    std::size_t fehlend = Bildlaenge;
    if (gehalten_ > 0 && koennteBildSein()) {
        fehlend = Bildlaenge - gehalten_;
    }
    if (gehalten_ > 0 && koennteKennungSein()) {
        fehlend = std::min(fehlend, Kennungslaenge - gehalten_);
    }
    return gehalten_ == 0 || fehlend == Bildlaenge ? 1 : fehlend;
}

bool Empfangsparser::koennteKennungSein() const {
    return !kennung_.empty() && gehalten_ < Kennungslaenge &&
           std::memcmp(puffer_.data(), kennung_.data(), gehalten_) == 0;
}

bool Empfangsparser::koennteBildSein() const {
    return puffer_[0] == 'X' && (gehalten_ <= StelleY || puffer_[StelleY] == 'Y') &&
           (gehalten_ <= StelleZ || puffer_[StelleZ] == 'Z');
}

void Empfangsparser::melden(Empfangsereignis ereignis, std::vector<Empfangsereignis>& ereignisse) {
    verwerfenMelden(ereignisse);
    ereignisse.push_back(std::move(ereignis));
}

void Empfangsparser::verwerfenMelden(std::vector<Empfangsereignis>& ereignisse) {
    if (!verworfen_.empty()) {
        ereignisse.push_back(Verworfen{verworfen_});
        verworfen_.clear();
    }
}

void Empfangsparser::vorneEntfernen(std::size_t anzahl) {
    std::memmove(puffer_.data(), puffer_.data() + anzahl, gehalten_ - anzahl);
    gehalten_ -= anzahl;
}

void Fremdantwort::beginnen() {
    luecke_.clear();
    vorige_.clear();
}

void Fremdantwort::aufnehmen(const Empfangsereignis& ereignis) {
    if (const auto* verworfen = std::get_if<Verworfen>(&ereignis)) {
        luecke_ += verworfen->bytes;
    } else if (std::holds_alternative<Referenzmarke>(ereignis)) {
        luecke_ += 'E'; // no mark is due while the box is asked: an "E" of the reply
    } else if (std::holds_alternative<Positionsdaten>(ereignis)) {
        if (std::string antwort = antwortIn(luecke_); !antwort.empty()) {
            vorige_ = std::move(antwort);
        }
        luecke_.clear();
    }
}

std::string Fremdantwort::kennung(std::string_view gehalten) const {
    if (std::string antwort = antwortIn(luecke_); !antwort.empty()) {
        return antwort;
    }
    if (!vorige_.empty()) {
        return vorige_;
    }
    // Held back only because it could still begin a frame, e.g. a reply starting with "X".
    return antwortIn(luecke_ + std::string(gehalten));
}

std::string antwortIn(std::string_view luecke) {
    const auto sichtbar = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b > 0x20 && b != 0x7F;
    };
    const auto zeichen = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return std::isalnum(b) != 0;
    };
    // Line ends and fill always go; a wake-up or other lead-in byte only while more than a
    // reply is left, so a reply that begins or ends with one keeps it.
    while (!luecke.empty() && (!sichtbar(luecke.front()) ||
                               (luecke.size() > Kennungslaenge && !zeichen(luecke.front())))) {
        luecke.remove_prefix(1);
    }
    while (!luecke.empty() && (!sichtbar(luecke.back()) ||
                               (luecke.size() > Kennungslaenge && !zeichen(luecke.back())))) {
        luecke.remove_suffix(1);
    }
    // Line noise (a device at another baud rate) is no name, even where a few of its bytes
    // happen to be letters.
    const auto druckbar = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b < 0x7F;
    };
    if (luecke.size() < Kennungslaenge || !std::ranges::all_of(luecke, druckbar)) {
        return {};
    }
    return std::string(luecke.substr(luecke.size() - Kennungslaenge));
}

} // namespace drehen
