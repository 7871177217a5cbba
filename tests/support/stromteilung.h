#pragma once

// For the stream parsers' tests: a stream in every way the reads of a line may cut it, and what
// the parser found written one line per item.

#include "device/empfangsparser.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drehen::test {

// The stream whole, cut once at every byte boundary, and byte by byte.
inline std::vector<std::vector<std::string_view>> aufteilungen(std::string_view strom) {
    std::vector<std::vector<std::string_view>> liste{{strom}};
    for (std::size_t schnitt = 1; schnitt < strom.size(); ++schnitt) {
        liste.push_back({strom.substr(0, schnitt), strom.substr(schnitt)});
    }
    std::vector<std::string_view> einzeln;
    for (std::size_t i = 0; i < strom.size(); ++i) {
        einzeln.push_back(strom.substr(i, 1));
    }
    liste.push_back(einzeln);
    return liste;
}

// One line per item; adjacent skipped runs are joined, since where a run is cut depends on how
// the stream was split.
using Ablauf = std::vector<std::string>;

template <typename Ereignis, typename Beschreiber>
void anhaengen(Ablauf& ablauf, const std::vector<Ereignis>& ereignisse,
               const Beschreiber& beschreibung) {
    for (const auto& ereignis : ereignisse) {
        const auto* verworfen = std::get_if<Verworfen>(&ereignis);
        EXPECT_TRUE(verworfen == nullptr || !verworfen->bytes.empty());
        if (verworfen != nullptr && !ablauf.empty() && ablauf.back().starts_with("Verworfen ")) {
            ablauf.back() += verworfen->bytes;
        } else if (verworfen != nullptr) {
            ablauf.push_back("Verworfen " + verworfen->bytes);
        } else {
            ablauf.push_back(std::visit(beschreibung, ereignis));
        }
    }
}

} // namespace drehen::test
