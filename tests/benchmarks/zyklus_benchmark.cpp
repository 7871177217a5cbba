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
#include "readout/schnittdaten.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>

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

// What the window has on besides the plain readout.
enum class Zusatz { Keiner, InkZielZoll, Schnittdaten };

// The cutting data come from their own timer, four times a second: every 25th run of the 10 ms
// cycle also has one of its ticks, so the figure is the cost per cycle with its share of them.
constexpr int zyklenJeSchnittdatentakt = 25;

// Scales standing still: one run of the real window's cycle with unchanged inputs. With the
// substitute library's fetch (which looks at its scenario file on every call), and without it:
// what the program itself costs per run.
void zyklusUnveraendert(benchmark::State& state, bool mitBibliothek,
                        Zusatz zusatz = Zusatz::Keiner) {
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
    bool schnittdaten = false;
    if (zusatz == Zusatz::InkZielZoll) {
        fenster.einheitSetzen(drehen::Einheit::Zoll);
        for (int a = 0; a < drehen::Achsanzahl; ++a) {
            fenster.inkUmschalten(a);
            fenster.zielSetzenMit(a, QStringLiteral("0,5"));
        }
        fenster.SchleifeTimer();
        QCoreApplication::processEvents(); // the marks drawn once
    } else if (zusatz == Zusatz::Schnittdaten) {
        fenster.drehzahlZeigen(1200);
        fenster.findChild<QTimer*>(QStringLiteral("Schnittdatentakt"))->stop(); // ticked below
        schnittdaten = true;
    }
    int lauf = 0;
    for (auto _ : state) {
        fenster.SchleifeTimer();
        if (schnittdaten && ++lauf == zyklenJeSchnittdatentakt) {
            lauf = 0;
            programm.uhr.advance(std::chrono::milliseconds(250));
            fenster.schnittdatenTakt();
        }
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

void BM_ZyklusUnveraendertMitFunktionen(benchmark::State& state) {
    zyklusUnveraendert(state, false, Zusatz::InkZielZoll);
}
BENCHMARK(BM_ZyklusUnveraendertMitFunktionen)->Unit(benchmark::kMicrosecond);

void BM_ZyklusUnveraendertMitSchnittdaten(benchmark::State& state) {
    zyklusUnveraendert(state, false, Zusatz::Schnittdaten);
}
BENCHMARK(BM_ZyklusUnveraendertMitSchnittdaten)->Unit(benchmark::kMicrosecond);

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

// Without the unit, INK and target functions (as the readout always was), and with all of them
// on every axis (Zoll, INK, a target 0,5 mm away: marks compared every run); scales standing or
// moving by a count every run, which costs a new readout text each time.
void zyklusLogik(benchmark::State& state, bool funktionen, bool bewegt) {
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
    if (funktionen) {
        konfiguration.einheit = drehen::Einheit::Zoll;
        for (int a = 0; a < drehen::Achsanzahl; ++a) {
            konfiguration.inkrementell[static_cast<std::size_t>(a)] = true;
            zustand.Ziel[static_cast<std::size_t>(a)] = 0.5;
        }
    }
    drehen::Parametertexte parameter;
    drehen::test::ScriptedMessageService meldungen;
    LeereAnsicht ansicht;
    drehen::Messzyklus zyklus(zustand, konfiguration, parameter,
                              drehen::ZyklusDienste{{}, meldungen, {}, {}, {}}, ansicht);
    double zaehler = 12345;
    for (auto _ : state) {
        if (bewegt) {
            zaehler = zaehler > 20000 ? 12345 : zaehler + 1;
            zustand.Rohwert[0] = zaehler;
        }
        zyklus.lauf();
    }
}

void BM_ZyklusLogikUnveraendert(benchmark::State& state) {
    zyklusLogik(state, false, false);
}
BENCHMARK(BM_ZyklusLogikUnveraendert)->Unit(benchmark::kMicrosecond);

void BM_ZyklusLogikUnveraendertMitFunktionen(benchmark::State& state) {
    zyklusLogik(state, true, false);
}
BENCHMARK(BM_ZyklusLogikUnveraendertMitFunktionen)->Unit(benchmark::kMicrosecond);

void BM_ZyklusLogikBewegt(benchmark::State& state) {
    zyklusLogik(state, false, true);
}
BENCHMARK(BM_ZyklusLogikBewegt)->Unit(benchmark::kMicrosecond);

void BM_ZyklusLogikBewegtMitFunktionen(benchmark::State& state) {
    zyklusLogik(state, true, true);
}
BENCHMARK(BM_ZyklusLogikBewegtMitFunktionen)->Unit(benchmark::kMicrosecond);

// One tick of the lathe numbers (four a second, outside the cycle): sample and text.
void BM_SchnittdatenTakt(benchmark::State& state) {
    drehen::Schnittdatenrechner rechner;
    qint64 ms = 0;
    double z = 0.0;
    for (auto _ : state) {
        ms += 250;
        z += 0.5;
        rechner.abtasten(ms, 1200.0, {25.0, z});
        benchmark::DoNotOptimize(drehen::schnittdatenText(
            *rechner.stand(), drehen::Einheit::Millimeter, QLatin1Char(',')));
    }
}
BENCHMARK(BM_SchnittdatenTakt)->Unit(benchmark::kMicrosecond);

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
