// The adapter stream parser over 2 000 reports of x, y, z, w and t as an adapter sends them, in
// reads of 1, 8, 64 and 4096 bytes: the cost per report on the receive thread.

#include "device/adapterparser.h"

#include <benchmark/benchmark.h>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int Berichte = 2000;
constexpr int SaetzeJeBericht = 5;

std::string strom() {
    std::string s;
    for (int n = 1; n <= Berichte; ++n) {
        s += "x" + std::to_string(n) + ";y-" + std::to_string(n) + ";z" + std::to_string(2 * n) +
             ";w" + std::to_string(3 * n) + ";t1200;\r\n";
    }
    return s;
}

void BM_Adapterparser(benchmark::State& state) {
    static const std::string daten = strom();
    const auto stueck = static_cast<std::size_t>(state.range(0));
    drehen::Adapterparser parser;
    std::vector<drehen::Adapterereignis> ereignisse;
    ereignisse.reserve(64);
    std::size_t gefunden = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < daten.size(); i += stueck) {
            parser.einspeisen(std::string_view(daten).substr(i, stueck), ereignisse);
            for (const auto& e : ereignisse) {
                gefunden += std::holds_alternative<drehen::Adaptersatz>(e) ? 1 : 0;
            }
            ereignisse.clear();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * Berichte);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * daten.size()));
    state.counters["saetze_je_durchlauf"] =
        static_cast<double>(gefunden) / static_cast<double>(state.iterations());
    if (gefunden != static_cast<std::size_t>(state.iterations()) * Berichte * SaetzeJeBericht) {
        state.SkipWithError("records lost");
    }
}
BENCHMARK(BM_Adapterparser)->Arg(1)->Arg(8)->Arg(64)->Arg(4096);

} // namespace
