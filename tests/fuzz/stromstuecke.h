#pragma once

// Shared by the stream parsers' fuzz targets: the input as a stream and the pieces to feed it
// in, and the items found, joined so that streams split differently compare.

#include "device/empfangsparser.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drehen::fuzz {

struct Strom {
    std::string_view schnitte; // each byte the length of the next piece (0 = one byte)
    std::string_view daten;
};

// The first byte says how much of the input cuts the stream; the rest is the stream.
inline Strom stromAus(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return {};
    }
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
    const std::size_t schnittlaenge = std::min<std::size_t>(data[0] % 16, size - 1);
    return {eingabe.substr(1, schnittlaenge), eingabe.substr(1 + schnittlaenge)};
}

// The stream whole when `schnitte` is empty, else in the pieces it gives.
inline std::vector<std::string_view> stuecke(std::string_view daten, std::string_view schnitte) {
    std::vector<std::string_view> liste;
    std::size_t i = 0;
    while (!daten.empty()) {
        const std::size_t laenge =
            schnitte.empty()
                ? daten.size()
                : std::max<std::size_t>(
                      1, static_cast<unsigned char>(schnitte[i++ % schnitte.size()]) % 48);
        liste.push_back(daten.substr(0, laenge));
        daten.remove_prefix(liste.back().size());
    }
    return liste;
}

// Moves the items of `neu` to `liste`, joining adjacent skipped runs; `verbraucht` gathers the
// bytes behind them, in order.
template <typename Ereignis, typename BytesVon>
void uebernehmen(std::vector<Ereignis>& liste, std::string& verbraucht, std::vector<Ereignis>& neu,
                 const BytesVon& bytesVon) {
    for (auto& ereignis : neu) {
        verbraucht += bytesVon(ereignis);
        auto* verworfen = std::get_if<Verworfen>(&ereignis);
        require(verworfen == nullptr || !verworfen->bytes.empty(), "an empty skipped run");
        auto* vorige = liste.empty() ? nullptr : std::get_if<Verworfen>(&liste.back());
        if (verworfen != nullptr && vorige != nullptr) {
            vorige->bytes += verworfen->bytes;
        } else {
            liste.push_back(std::move(ereignis));
        }
    }
    neu.clear();
}

} // namespace drehen::fuzz
