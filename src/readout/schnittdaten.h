#pragma once

#include "model/anzeigekonfiguration.h"
#include "model/messzustand.h"

#include <QChar>
#include <QString>
#include <optional>

namespace drehen {

// What the lathe numbers are computed from, read off the readout: the workpiece diameter at the
// tool (X as shown in ABS, doubled in radius mode) and the carriage position (channel 2, with
// channel 3 in the Z+Zo mode), both in mm.
struct Schnittlage {
    double durchmesser = 0.0;
    double schlitten = 0.0;
};
Schnittlage schnittlageAus(const Messzustand& zustand, const Anzeigekonfiguration& konfiguration);

// The numbers as shown; f only while the spindle turns.
struct Schnittdaten {
    double drehzahl = 0.0;                     // 1/min, smoothed and held
    double schnittgeschw = 0.0;                // Vc, m/min
    double vorschub = 0.0;                     // F, mm/min, without sign
    std::optional<double> vorschubJeUmdrehung; // f, mm

    bool operator==(const Schnittdaten&) const = default;
};

// Turns the spindle speed the adapter sends and the slides' positions, sampled a few times a
// second, into readable lathe numbers: speed and feed smoothed (time constant 0.3 s, so a change
// shows within about a second) and held while they only jitter, so no digit flickers at a
// steady speed.
class Schnittdatenrechner {
public:
    // One sample at `ms` (monotonic milliseconds); no speed forgets everything.
    void abtasten(qint64 ms, std::optional<double> drehzahl, const Schnittlage& lage);
    const std::optional<Schnittdaten>& stand() const { return stand_; }

private:
    struct Glaettung {
        double wert = 0.0;
        double gezeigt = 0.0;
    };
    static void folgen(Glaettung& g, double roh, double anteil, double schwelle);

    std::optional<qint64> zuletzt_;
    double schlittenZuletzt_ = 0.0;
    Glaettung drehzahl_;
    Glaettung vorschub_;
    bool vorschubBekannt_ = false;
    std::optional<Schnittdaten> stand_;
};

// "Vc = 188 m/min   F = 120 mm/min   f = 0,100 mm/U", in Zoll "SFM = 617   F = 4,72 Zoll/min
// f = 0,0039 Zoll/U".
QString schnittdatenText(const Schnittdaten& daten, Einheit einheit, QChar dezimaltrenner);
// "n = 1200 min⁻¹"
QString drehzahlText(double drehzahl);

} // namespace drehen
