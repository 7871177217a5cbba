#pragma once

#include "model/achsparameter.h"
#include "model/nullpunkt.h"
#include "model/werkzeug.h"

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace drehen {

// The version texts, read once when the information window is created.
struct Versionsangaben {
    QString Kommentar;         // the program's "Comments"
    QString DateiversionDLL;   // "ProductVersion" of the sensor library file
    QString DateiversionEXE;   // the program's "FileVersion"
    QString ProduktversionEXE; // the program's "ProductVersion"
    QString Rechtsvermerk;     // the program's "LegalCopyright"
};

// Measurement and display state of the whole run. Arrays are indexed from 0: index 0 is
// channel 1 (axis X). The receive thread of the serial link writes Rohwert and Refstatus of
// channels 1-3 and Refkanal is read there, hence the atomics; everything else stays on the
// user-interface thread.
struct Messzustand {
    std::array<std::atomic<double>, Kanalanzahl> Rohwert{};
    std::array<std::atomic<double>, Kanalanzahl> Refstatus{};
    std::array<double, Kanalanzahl> Fehlercode{};
    double Geraetestatus = 0.0;
    double Firmwareversion = 0.0;
    double ProduktId = 0.0;

    bool BibliothekAktiv = false;
    bool SeriellAktiv = false;
    // The serial link's supervision sets it while no data arrives; the cycle then draws all
    // three readouts as not current. User-interface thread only.
    bool VerbindungVeraltet = false;
    // Per readout channel: the adapter sends no current value for it. User-interface thread only.
    std::array<bool, Achsanzahl> KanalVeraltet{};
    std::int32_t UsbVerbunden = 0; // 0 or -1
    std::int32_t Zyklenzaehler = 0;
    std::int32_t ComClick = 0;
    std::atomic<std::int32_t> Refkanal{0};
    // Per axis: its counts are smoothed before they reach Rohwert. Read where the counts arrive,
    // the receive thread included.
    std::array<std::atomic<bool>, Achsanzahl> Glaettung{};

    QString Geraetename;
    QString Versionstext;
    QString PidText;
    QString Geraeteinfo;

    std::array<double, Parameterkanaele> Messwert{};
    std::array<double, Achsanzahl> Achswert{};
    std::array<double, Achsanzahl> Uebernahmewert{};
    std::array<double, Achsanzahl> Setzversatz{};
    // Added to the shown value in INK; "Setzen", "Nullen" and "CE" change it there. Not saved.
    std::array<double, Achsanzahl> Inkversatz{};
    // Distance to go: the target in mm, in the axis's active mode. Not saved.
    std::array<std::optional<double>, Achsanzahl> Ziel{};
    std::array<double, 2> Werkzeugversatz{}; // no tool offset for channel 3
    drehen::Werkzeugtabelle Werkzeugtabelle{};

    std::array<bool, Achsanzahl> RefAngefordert{};
    std::array<std::int32_t, Achsanzahl> RefOkAngezeigt{};    // 0 or -1
    std::array<std::int32_t, Achsanzahl> AnfahrenAngezeigt{}; // 0 or -1
    std::array<std::uint8_t, Achsanzahl> FehlerAngezeigt{};   // 0 or 1

    std::array<drehen::Achsparameter, Parameterkanaele> Achsparameter{};
    std::array<double, Parameterkanaele> AnzeigeNachkommastellen{};
    std::array<std::int32_t, Achsanzahl> Ziffergroesse{};

    std::int32_t TooldatenGeaendert = 0;
    std::int32_t NullpunktdatenGeaendert = 0;
    // NullpunktX, NullpunktY, NullpunktZ: the parsed copy of the zero-point editor's boxes.
    drehen::Nullpunktwerte Nullpunkt{};
    std::int32_t NullpunktZeile = 0; // 1..10: the row whose box last had the focus; 0 before

    QString Programmverzeichnis;
    drehen::Versionsangaben Versionsangaben;
};

} // namespace drehen
