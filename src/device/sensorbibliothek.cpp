#include "device/sensorbibliothek.h"

#include <array>

namespace drehen {

namespace {

// The value the library expects in the second argument of install.
constexpr double installSchluessel = 4711.0;

template <typename Fn> Fn funktionHolen(const DynamicLibrary& lib, const char* name) {
    return reinterpret_cast<Fn>(lib.function(name));
}

} // namespace

bool Sensorbibliothek::laden(Messzustand& zustand, const QStringList& orte) {
    if (!geladen_) {
        const DynamicLibrary lib = DynamicLibrary::load(orte);
        if (!lib.isLoaded()) {
            return false;
        }
        geladen_ = true;
        geladenAus_ = lib.loadedFrom();
        install_ = funktionHolen<InstallFn>(lib, "install");
        sensorwert_ = funktionHolen<SensorwertFn>(lib, "sensorwert");
        usbClose_ = funktionHolen<UsbCloseFn>(lib, "USBClose");
        refPunktAnfahren_ = funktionHolen<RefPunktAnfahrenFn>(lib, "Ref_punkt_anfahren");
        if (!install_ || !sensorwert_ || !usbClose_ || !refPunktAnfahren_) {
            einsprungpunkteLoeschen();
        }
    }
    zustand.BibliothekAktiv = install_ != nullptr;
    return true;
}

void Sensorbibliothek::einsprungpunkteLoeschen() {
    install_ = nullptr;
    sensorwert_ = nullptr;
    usbClose_ = nullptr;
    refPunktAnfahren_ = nullptr;
}

void Sensorbibliothek::install(Messzustand& zustand) const {
    if (!zustand.BibliothekAktiv) {
        return;
    }
    double reserve1 = 0.0;
    double reserve2 = 0.0;
    install_(0.0, installSchluessel, &zustand.Geraetestatus, &zustand.Firmwareversion, &reserve1,
             &zustand.ProduktId, &reserve2);
}

void Sensorbibliothek::sensorwert(Messzustand& zustand) const {
    if (!zustand.BibliothekAktiv) {
        return;
    }
    std::array<double, Kanalanzahl> roh{};
    std::array<double, Kanalanzahl> ref{};
    std::array<double, 2> unbenutzt{};
    auto& f = zustand.Fehlercode;
    sensorwert_(&roh[0], &roh[1], &roh[2], &roh[3], &roh[4], &roh[5], &roh[6], &roh[7], &roh[8],
                &roh[9], &roh[10], &roh[11], &ref[0], &ref[1], &ref[2], &ref[3], &ref[4], &ref[5],
                &ref[6], &ref[7], &ref[8], &ref[9], &ref[10], &ref[11], &f[0], &f[1], &f[2], &f[3],
                &f[4], &f[5], &f[6], &f[7], &f[8], &f[9], &f[10], &f[11], &zustand.Geraetestatus,
                &zustand.Firmwareversion, &unbenutzt[0], &unbenutzt[1]);
    for (std::size_t k = 0; k < Kanalanzahl; ++k) {
        zustand.Rohwert[k].store(roh[k], std::memory_order_relaxed);
        zustand.Refstatus[k].store(ref[k], std::memory_order_relaxed);
    }
}

void Sensorbibliothek::usbClose(const Messzustand& zustand) const {
    if (zustand.BibliothekAktiv) {
        usbClose_();
    }
}

void Sensorbibliothek::refPunktAnfahren(const Messzustand& zustand, int kanal) const {
    if (zustand.BibliothekAktiv) {
        refPunktAnfahren_(static_cast<double>(kanal));
    }
}

} // namespace drehen
