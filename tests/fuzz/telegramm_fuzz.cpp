// A position frame as the receive thread hands it over: any 33 characters or other lengths.

#include "device/empfangsparser.h"
#include "fuzz_support.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drehen;
    const std::string_view telegramm(reinterpret_cast<const char*>(data), size);
    const auto werte = telegrammAuswerten(telegramm);
    if (werte) {
        fuzz::require(size == static_cast<std::size_t>(Positionstelegrammlaenge),
                      "a frame of the wrong length was accepted");
        for (const double wert : *werte) {
            fuzz::require(std::isfinite(wert), "a frame gave a count that is no finite number");
        }
    }
    return 0;
}
