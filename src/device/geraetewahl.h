#pragma once

// Which device the serial port is for, and for an adapter its baud rate and which letter feeds
// each readout channel; read from and written to [Schnittstelle] in the settings file.

#include "device/geraeteerkennung.h"
#include "model/achsparameter.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace drehen {

inline constexpr std::array<int, 5> Adapterbaudraten{9600, 19200, 38400, 57600, 115200};
// The rate is looked for: the adapters' rates in the order they are most common.
inline constexpr int BaudrateAutomatisch = 0;
inline constexpr std::array<int, 5> Suchreihenfolge{115200, 9600, 38400, 57600, 19200};
inline constexpr int Adapterstandardrate = BaudrateAutomatisch;
inline constexpr int hoechsteImpulseJeUmdrehung = 1000;
// Cross slide, carriage, top slide.
inline constexpr std::array<char, Achsanzahl> Adapterstandardkanaele{'x', 'z', 'y'};

struct Geraetewahl {
    Geraeteart art = Geraeteart::Selvane;
    int baudrate = Adapterstandardrate; // one of Adapterbaudraten, or BaudrateAutomatisch
    std::array<char, Achsanzahl> kanalbuchstaben = Adapterstandardkanaele; // lower case
    int impulseJeUmdrehung = 1; // of the speed sensor, for the raw speed form

    bool operator==(const Geraetewahl&) const = default;
};

// The settings' texts, as [Schnittstelle] holds them.
struct Geraetewahltexte {
    QString geraet;                          // "Gerät"
    QString baudrate;                        // "Baudrate": a rate or "Automatisch"
    std::array<QString, Achsanzahl> kanaele; // "Adapterkanal 1..3"
    QString impulse;                         // "Impulse je Umdrehung"
};

// An absent or unknown value gives its default, so files of the Windows version read as the box.
Geraetewahl geraetewahlAusTexten(const Geraetewahltexte& texte);
Geraetewahltexte geraetewahlTexte(const Geraetewahl& wahl);
QString geraetText(Geraeteart art);
// "Automatisch" for BaudrateAutomatisch; as stored, never translated.
QString baudrateText(int baudrate);
QString kanalbuchstabeText(char buchstabe);

// The first two channels (0-based, in order) fed by the same letter: each would show that letter's
// count, and one axis would be missing without a word.
std::optional<std::pair<std::size_t, std::size_t>>
doppelterKanalbuchstabe(const std::array<char, Achsanzahl>& buchstaben);

// "DRO-Adapter" or "Selvane", as the status line names them.
QString geraetename(Geraeteart art);

} // namespace drehen
