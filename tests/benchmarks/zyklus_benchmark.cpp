// One measurement cycle on the real main window offscreen: fetch from the substitute library,
// convert, and draw the three readouts.
#include "app/hauptfenster.h"
#include "common/qt_text_measure.h"
#include "readout/hauptfenster_layout.h"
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

// A layout of the whole main window on a 4K screen, with the text measurements made anew.
void BM_Layout4K_kalt(benchmark::State& state) {
    drehen::Layouteingaben e;
    e.client = QSize(3840, 2160 - 60);
    for (auto _ : state) {
        drehen::QtTextMeasure messung;
        benchmark::DoNotOptimize(drehen::FormResize(e, messung));
    }
}
BENCHMARK(BM_Layout4K_kalt)->Unit(benchmark::kMicrosecond);

// Resizing the real window between two 4K sizes: layout, fonts and geometry applied.
void BM_Layout4K_Fenster(benchmark::State& state) {
    drehen::test::ProgrammUnterTest programm;
    programm.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), drehen::test::einstellungsdatei());
    programm.starten();
    drehen::TAnzeige_1& fenster = programm.anwendung().hauptfenster();
    fenster.schleife()->stop();
    QWidget* client = fenster.centralWidget();
    bool hoch = false;
    for (auto _ : state) {
        client->resize(hoch ? QSize(3840, 2100) : QSize(2160, 3780));
        hoch = !hoch;
    }
}
BENCHMARK(BM_Layout4K_Fenster)->Unit(benchmark::kMicrosecond);

// From creating the windows to the first readout drawn by the cycle.
void BM_StartBisErsteAnzeige(benchmark::State& state) {
    for (auto _ : state) {
        drehen::test::ProgrammUnterTest programm;
        programm.ordner.write(QStringLiteral("Velmaro_Drehen.ini"),
                              drehen::test::einstellungsdatei());
        drehen::TAnzeige_1& fenster = programm.anwendung().hauptfenster();
        fenster.show();
        drehen::test::warteBis([&] { return !fenster.zeile(0).paintBox->zeile().isEmpty(); });
    }
}
BENCHMARK(BM_StartBisErsteAnzeige)->Unit(benchmark::kMillisecond)->Iterations(5);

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
