#include "device/geraeteleser.h"

#include "device/adapter_leser.h"
#include "device/selvane_leser.h"

#include <algorithm>

namespace drehen {

void Zeilenmitschnitt::schreiben(std::string_view daten) {
    std::uint64_t ende = geschrieben_.load(std::memory_order_relaxed);
    // Announced first: a reader that saw any of these bytes sees that they came, since each
    // byte's release store carries the announcement (no fences: the thread sanitizer has none).
    ueberschrieben_.store(ende + daten.size(), std::memory_order_relaxed);
    for (const char c : daten) {
        bytes_[ende % Groesse].store(c, std::memory_order_release);
        ++ende;
    }
    geschrieben_.store(ende, std::memory_order_release);
}

// At most half the ring is read, so a read of the line may fill the other half meanwhile; a copy
// that a write overtook is taken again.
std::string Zeilenmitschnitt::letzte(std::size_t anzahl) const {
    std::string kopie;
    for (int versuch = 0; versuch < 3; ++versuch) {
        const std::uint64_t ende = geschrieben_.load(std::memory_order_acquire);
        const std::uint64_t n = std::min<std::uint64_t>({anzahl, Groesse / 2, ende});
        kopie.assign(n, '\0');
        for (std::uint64_t i = 0; i < n; ++i) {
            kopie[i] = bytes_[(ende - n + i) % Groesse].load(std::memory_order_acquire);
        }
        if (ueberschrieben_.load(std::memory_order_relaxed) - ende <= Groesse - n) {
            break;
        }
    }
    return kopie;
}

void ReceiveCounters::zuruecksetzen() {
    for (auto* z : {&reads, &telegrams, &waits, &bytesReceived, &ungueltig}) {
        z->store(0, std::memory_order_relaxed);
    }
    baud.store(0, std::memory_order_relaxed);
    for (Kanalzaehler& k : kanaele) {
        k.roh.store(0.0, std::memory_order_relaxed);
        k.berichte.store(0, std::memory_order_relaxed);
        k.zuletzt.store(0, std::memory_order_relaxed);
    }
    zeile.zuruecksetzen();
}

double Geraeteleser::kanalwert(std::size_t k, double roh, Zeitpunkt jetzt) {
    if (aus_.zaehler != nullptr) {
        Kanalzaehler& z = aus_.zaehler->kanaele[k];
        z.roh.store(roh, std::memory_order_relaxed);
        z.berichte.fetch_add(1, std::memory_order_relaxed);
        z.zuletzt.store(
            std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt.time_since_epoch()).count(),
            std::memory_order_relaxed);
    }
    if (!aus_.zustand.Glaettung[k].load(std::memory_order_relaxed)) {
        glaettung_[k].zuruecksetzen();
        return roh;
    }
    return glaettung_[k].glaetten(roh);
}

void Geraeteleser::glaettungZuruecksetzen() {
    for (Glaettung& g : glaettung_) {
        g.zuruecksetzen();
    }
}

// A new kind of device is a reader of its own and a line here.
std::unique_ptr<Geraeteleser> geraeteleser(const Geraetewahl& wahl, std::string kennungsantwort,
                                           Leserausgaben ausgaben) {
    switch (wahl.art) {
    case Geraeteart::Adapter:
        return std::make_unique<Adapterleser>(wahl, std::move(kennungsantwort),
                                              std::move(ausgaben));
    case Geraeteart::Selvane:
        break;
    }
    return std::make_unique<Selvaneleser>(std::move(kennungsantwort), std::move(ausgaben));
}

ModemLines steuerleitungen(const Geraetewahl& wahl) {
    // An adapter on USB-CDC may send only once DTR says someone listens; the box wants them off.
    return wahl.art == Geraeteart::Adapter ? ModemLines::Asserted : ModemLines::Inactive;
}

} // namespace drehen
