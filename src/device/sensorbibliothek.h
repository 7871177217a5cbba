#pragma once

#include "model/messzustand.h"
#include "platform/dynamic_library.h"

#include <QString>
#include <QStringList>

namespace drehen {

inline const QString sensorbibliothekDatei = QStringLiteral("libtrelvanix.so");

// The maker's USB sensor library: four functions, all reals 8-byte doubles.
class Sensorbibliothek {
public:
    using InstallFn = void (*)(double, double, double*, double*, double*, double*, double*);
    using SensorwertFn = void (*)(double*, double*, double*, double*, double*, double*, double*,
                                  double*, double*, double*, double*, double*, double*, double*,
                                  double*, double*, double*, double*, double*, double*, double*,
                                  double*, double*, double*, double*, double*, double*, double*,
                                  double*, double*, double*, double*, double*, double*, double*,
                                  double*, double*, double*, double*, double*);
    using UsbCloseFn = void (*)();
    using RefPunktAnfahrenFn = void (*)(double);

    // Loads the first of `orte` that loads (paths, or the bare file name for the system's search
    // path) and sets BibliothekAktiv only when all four functions are there. False when no file
    // could be loaded at all; an incomplete library is true but inactive.
    bool laden(Messzustand& zustand, const QStringList& orte);
    // The place the library was loaded from; empty before.
    const QString& geladenAus() const { return geladenAus_; }

    void install(Messzustand& zustand) const;
    void sensorwert(Messzustand& zustand) const;
    void usbClose(const Messzustand& zustand) const;
    void refPunktAnfahren(const Messzustand& zustand, int kanal) const;

private:
    void einsprungpunkteLoeschen();

    bool geladen_ = false;
    QString geladenAus_;
    InstallFn install_ = nullptr;
    SensorwertFn sensorwert_ = nullptr;
    UsbCloseFn usbClose_ = nullptr;
    RefPunktAnfahrenFn refPunktAnfahren_ = nullptr;
};

} // namespace drehen
