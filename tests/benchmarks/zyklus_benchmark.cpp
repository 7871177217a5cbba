// One measurement cycle on the real main window offscreen: fetch from the substitute library,
// convert, and draw the three readouts.
#include "app/hauptfenster.h"
#include "app/ini_datei.h"
#include "common/qt_text_measure.h"
#include "common/zahlenblock.h"
#include "device/sensorbibliothek.h"
#include "readout/achszeile.h"
#include "readout/hauptfenster_layout.h"
#include "readout/messzyklus.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTest>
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
            fenster.zeile(achse).paintBox()->repaint();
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

// Scales standing still: one run of the real window's cycle with unchanged inputs. With the
// substitute library's fetch (which looks at its scenario file on every call), and without it:
// what the program itself costs per run.
void zyklusUnveraendert(benchmark::State& state, bool mitBibliothek) {
    drehen::test::ProgrammUnterTest programm;
    programm.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), drehen::test::einstellungsdatei());
    programm.ordner.writeScenario("produktid = 24577\nfirmwareversion = 105\n"
                                  "kanal1.rohwert = 12345\nkanal2.rohwert = -678900\n");
    // The substitute library reads a scenario younger than 2 s on every call; this one is old.
    QFile szenario(programm.ordner.file(QStringLiteral("trelvanix_szenario.txt")));
    szenario.open(QIODevice::ReadWrite);
    szenario.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                         QFileDevice::FileModificationTime);
    szenario.close();
    programm.starten();
    drehen::TAnzeige_1& fenster = programm.anwendung().hauptfenster();
    fenster.schleife()->stop();
    QCoreApplication::processEvents(); // the first drawing
    programm.anwendung().zustand().BibliothekAktiv = mitBibliothek;
    for (auto _ : state) {
        fenster.SchleifeTimer();
    }
    fenster.schleife()->stop();
}

void BM_ZyklusUnveraendert(benchmark::State& state) {
    zyklusUnveraendert(state, true);
}
BENCHMARK(BM_ZyklusUnveraendert)->Unit(benchmark::kMicrosecond);

void BM_ZyklusUnveraendertOhneBibliothek(benchmark::State& state) {
    zyklusUnveraendert(state, false);
}
BENCHMARK(BM_ZyklusUnveraendertOhneBibliothek)->Unit(benchmark::kMicrosecond);

// The same cycle without the window and the library: what our own code costs per run.
struct LeereAnsicht final : drehen::ZyklusAnsicht {
    void statusZeigen(const QString&) override {}
    void refKnoepfeFreigeben() override {}
    void refBeschriftungSetzen(int, const QString&) override {}
    void ziffernfeldAuffrischen(int) override {}
    void fehlerZeigen(int, const QString&) override {}
    void wertZeigen(int, const QString&, drehen::Darstellung) override {}
    void layoutAnpassen() override {}
    void periodenlaengenSperren() override {}
    void portlisteErgaenzen(const QStringList&) override {}
    void portdialogZeigen() override {}
};

void BM_ZyklusLogikUnveraendert(benchmark::State& state) {
    drehen::Messzustand zustand;
    for (auto& p : zustand.Achsparameter) {
        p.Periodenlaenge = 0.001;
    }
    zustand.AnzeigeNachkommastellen = {3, 3, 3, 3};
    zustand.Geraetestatus = 1.0;
    zustand.UsbVerbunden = -1;
    zustand.Zyklenzaehler = 1;
    zustand.Rohwert[0] = 12345;
    drehen::Anzeigekonfiguration konfiguration;
    drehen::Parametertexte parameter;
    drehen::test::ScriptedMessageService meldungen;
    LeereAnsicht ansicht;
    drehen::Messzyklus zyklus(zustand, konfiguration, parameter,
                              drehen::ZyklusDienste{{}, meldungen, {}, {}, {}}, ansicht);
    for (auto _ : state) {
        zyklus.lauf();
    }
}
BENCHMARK(BM_ZyklusLogikUnveraendert)->Unit(benchmark::kMicrosecond);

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
        drehen::test::warteBis([&] { return !fenster.zeile(0).paintBox()->zeile().isEmpty(); });
    }
}
BENCHMARK(BM_StartBisErsteAnzeige)->Unit(benchmark::kMillisecond)->Iterations(5);

// A tap on the X digits until the number pad is shown and drawn, then closed again.
void BM_ZahlenblockOeffnen(benchmark::State& state) {
    drehen::test::ProgrammUnterTest programm;
    programm.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), drehen::test::einstellungsdatei());
    programm.starten();
    drehen::TAnzeige_1& fenster = programm.anwendung().hauptfenster();
    fenster.schleife()->stop();
    drehen::Zahlenblock& pad = fenster.zahlenblock();
    QWidget* ziffern = fenster.zeile(0).paintBox();
    for (auto _ : state) {
        QTest::mouseClick(ziffern, Qt::LeftButton);
        pad.repaint();
        state.PauseTiming();
        pad.reject();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZahlenblockOeffnen)->Unit(benchmark::kMillisecond);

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
