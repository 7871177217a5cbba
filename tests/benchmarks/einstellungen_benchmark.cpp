// The settings file at 5 and 50 MB: reading the bytes alone, a whole load (one parse, all keys)
// and a whole save (one replace); load and save must stay linear in the size.
#include "app/einstellungen.h"
#include "app/ini_datei.h"
#include "support/test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The program's keys, then a section of other keys until the file has the size.
struct GrosseDatei {
    explicit GrosseDatei(qint64 megabyte) {
        QByteArray inhalt = drehen::test::einstellungsdatei();
        inhalt += "[Fremd]\r\n";
        const qint64 ziel = megabyte * 1024 * 1024;
        for (qint64 i = 0; inhalt.size() < ziel; ++i) {
            inhalt += "Schluessel" + QByteArray::number(i) + "=ein Wert von anderswo\r\n";
        }
        pfad = ordner.filePath(QStringLiteral("Velmaro_Drehen.ini"));
        QFile datei(pfad);
        if (datei.open(QIODevice::WriteOnly)) {
            datei.write(inhalt);
        }
    }
    QTemporaryDir ordner;
    QString pfad;
};

void BM_EinstellungenBytesLesen(benchmark::State& state) {
    const GrosseDatei d(state.range(0));
    for (auto _ : state) {
        QFile datei(d.pfad);
        datei.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(datei.readAll());
    }
}
BENCHMARK(BM_EinstellungenBytesLesen)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_EinstellungenLaden(benchmark::State& state) {
    const GrosseDatei d(state.range(0));
    for (auto _ : state) {
        const drehen::IniDatei ini(d.pfad); // a new object each time: no parse kept over
        benchmark::DoNotOptimize(drehen::einstellungenLesen(ini, u','));
    }
}
BENCHMARK(BM_EinstellungenLaden)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_EinstellungenSpeichern(benchmark::State& state) {
    const GrosseDatei d(state.range(0));
    drehen::ZuSpeichernde werte;
    werte.anzeigemodus = QStringLiteral("3");
    werte.achsnamen = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Zo")};
    int n = 0;
    for (auto _ : state) {
        drehen::IniDatei ini(d.pfad);
        werte.com = ++n; // a different file each time
        if (!drehen::einstellungenSchreiben(ini, werte)) {
            state.SkipWithError("save failed");
        }
    }
}
BENCHMARK(BM_EinstellungenSpeichern)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
