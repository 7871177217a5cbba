#include "device/geraeteleser.h"

#include "device/adapter_leser.h"
#include "device/selvane_leser.h"

namespace drehen {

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
