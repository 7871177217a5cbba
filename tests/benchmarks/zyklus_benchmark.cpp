// One measurement cycle on the real main window offscreen: fetch from the substitute library,
// convert, and draw the three readouts.
#include "app/hauptfenster.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_Messzyklus(benchmark::State& state) {
    drehen::test::ProgrammUnterTest programm;
    programm.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), drehen::test::einstellungsdatei());
    programm.starten();
    drehen::TAnzeige_1& fenster = programm.anwendung().hauptfenster();
    for (auto _ : state) {
        fenster.SchleifeTimer();
        fenster.schleife()->stop();
        for (int achse = 0; achse < drehen::Achsanzahl; ++achse) {
            fenster.zeile(achse).paintBox->repaint();
        }
    }
}
BENCHMARK(BM_Messzyklus)->Unit(benchmark::kMicrosecond);

void BM_NurZyklus(benchmark::State& state) {
    drehen::test::ProgrammUnterTest programm;
    programm.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), drehen::test::einstellungsdatei());
    programm.starten();
    drehen::TAnzeige_1& fenster = programm.anwendung().hauptfenster();
    for (auto _ : state) {
        fenster.SchleifeTimer();
        fenster.schleife()->stop();
    }
}
BENCHMARK(BM_NurZyklus)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
