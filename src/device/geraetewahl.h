#pragma once

// Which device the serial port is for, and for an adapter its baud rate and which letter feeds
// each readout channel; read from and written to [Schnittstelle] in the settings file.

#include "device/geraeteerkennung.h"
#include "model/achsparameter.h"

#include <QString>
#include <array>

namespace drehen {

inline constexpr std::array<int, 5> Adapterbaudraten{9600, 19200, 38400, 57600, 115200};
inline constexpr int Adapterstandardrate = 115200;
// Cross slide, carriage, top slide.
inline constexpr std::array<char, Achsanzahl> Adapterstandardkanaele{'x', 'z', 'y'};

struct Geraetewahl {
    Geraeteart art = Geraeteart::Selvane;
    int baudrate = Adapterstandardrate;
    std::array<char, Achsanzahl> kanalbuchstaben = Adapterstandardkanaele; // lower case

    bool operator==(const Geraetewahl&) const = default;
};

// From the settings' texts ("Gerät", "Baudrate", "Adapterkanal 1..3"): an absent or unknown
// value gives its default, so files of the Windows version read as the box.
Geraetewahl geraetewahlAusTexten(const QString& geraet, const QString& baudrate,
                                 const std::array<QString, Achsanzahl>& kanaele);
QString geraetText(Geraeteart art);
QString kanalbuchstabeText(char buchstabe);

// "DRO-Adapter" or "Selvane", as the status line names them.
QString geraetename(Geraeteart art);

} // namespace drehen
