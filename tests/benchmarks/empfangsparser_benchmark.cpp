// The receive stream parser over 2 000 frames as three kinds of box send them, in reads of
// 1, 8, 33 and 4096 bytes: the cost per frame on the receive thread.

#include "device/empfangsparser.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int Bilder = 2000;

std::string bild(int n) {
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "X%-10.3fY%-10.3fZ%-10.3f", n / 1000.0, -n / 1000.0,
                  2 * n / 1000.0);
    return std::string(text.data(), static_cast<std::size_t>(drehen::Positionstelegrammlaenge));
}

std::string strom(std::string_view vorspann) {
    std::string s;
    for (int n = 1; n <= Bilder; ++n) {
        s += vorspann;
        s += bild(n);
    }
    return s;
}

void parsen(benchmark::State& state, const std::string& daten) {
    const auto stueck = static_cast<std::size_t>(state.range(0));
    drehen::Empfangsparser parser{std::string(drehen::Kennungsantwort)};
    std::vector<drehen::Empfangsereignis> ereignisse;
    ereignisse.reserve(64);
    std::size_t gefunden = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < daten.size(); i += stueck) {
            parser.einspeisen(std::string_view(daten).substr(i, stueck), ereignisse);
            for (const auto& e : ereignisse) {
                gefunden += std::holds_alternative<drehen::Positionsdaten>(e) ? 1 : 0;
            }
            ereignisse.clear();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * Bilder);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * daten.size()));
    state.counters["bilder_je_durchlauf"] =
        static_cast<double>(gefunden) / static_cast<double>(state.iterations());
}

void BM_Empfangsparser_Weckbyte(benchmark::State& state) {
    static const std::string daten = strom("~");
    parsen(state, daten);
}
void BM_Empfangsparser_Strom(benchmark::State& state) {
    static const std::string daten = strom("");
    parsen(state, daten);
}
void BM_Empfangsparser_ZeilenendeUndMuell(benchmark::State& state) {
    static const std::string daten = strom("\r\nX12Y");
    parsen(state, daten);
}
BENCHMARK(BM_Empfangsparser_Weckbyte)->Arg(1)->Arg(8)->Arg(33)->Arg(4096);
BENCHMARK(BM_Empfangsparser_Strom)->Arg(1)->Arg(8)->Arg(33)->Arg(4096);
BENCHMARK(BM_Empfangsparser_ZeilenendeUndMuell)->Arg(1)->Arg(33)->Arg(4096);

} // namespace
