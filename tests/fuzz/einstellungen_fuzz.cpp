// A settings file of any content: the start-up's reads, whole numbers, and a save into it, after
// which every setting must read back as saved, just as from a fresh file.

#include "app/einstellungen.h"
#include "app/ini_datei.h"
#include "common/cp1252.h"
#include "common/numbers.h"
#include "fuzz_support.h"

#include <QFile>

namespace drehen {
namespace {

const QString dateiname = QStringLiteral("Velmaro_Drehen.ini");

ZuSpeichernde zuSpeichernde() {
    ZuSpeichernde w;
    w.versionsinfo = {QStringLiteral("Kommentar"), QStringLiteral("1.2"),
                      QStringLiteral("1.0.92.0"), QStringLiteral("1.0.92.0")};
    w.anzeigemodus = QStringLiteral("XZZo");
    w.durchmesser = false;
    w.achsnamen = {QStringLiteral("X"), QStringLiteral("Z"), QStringLiteral("Zo")};
    w.com = 3;
    w.schnittstelleninfo = QStringLiteral("Selvane");
    w.zaehlrichtungen = {true, false, true, false, true, false};
    w.refverschiebung = {QStringLiteral("0,5"), QStringLiteral("-1"), QStringLiteral("0")};
    w.periodenlaenge = {QStringLiteral("0,001"), QStringLiteral("1"), QStringLiteral("2")};
    w.nachkommastellen = {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")};
    return w;
}

bool gleich(const GeleseneEinstellungen& a, const GeleseneEinstellungen& b) {
    return a.com == b.com && a.anzeigemodus == b.anzeigemodus && a.durchmesser == b.durchmesser &&
           a.achsnamen == b.achsnamen && a.zaehlrichtungen == b.zaehlrichtungen &&
           a.refverschiebung == b.refverschiebung && a.periodenlaenge == b.periodenlaenge &&
           a.nachkommastellen == b.nachkommastellen;
}

// What a save gives in a folder without a settings file.
const GeleseneEinstellungen& gespeichertAusLeererDatei() {
    static const GeleseneEinstellungen e = [] {
        const QString pfad = fuzz::pathFor(QStringLiteral("frisch.ini"));
        QFile::remove(pfad);
        IniDatei ini(pfad);
        fuzz::require(einstellungenSchreiben(ini, zuSpeichernde()), "a fresh save failed");
        return einstellungenLesen(ini, u',');
    }();
    return e;
}

// The numbers the start-up takes from the texts read.
void zahlenAuswerten(const GeleseneEinstellungen& e) {
    (void)comNummer(e.com);
    (void)einstellungsGanzzahl(e.com);
    for (const auto* texte : {&e.refverschiebung, &e.periodenlaenge, &e.nachkommastellen}) {
        for (const QString& text : *texte) {
            (void)parseNumber(text, u',');
            (void)parseNumber(text, u'.');
            (void)parseWholeNumber(text);
        }
    }
}

// A section and a key named by the input's first two lines, so the fuzzer can match its own.
void eigenenSchluesselLesen(const IniDatei& ini, const QByteArray& inhalt) {
    const QList<QByteArray> zeilen = inhalt.split('\n');
    const QString abschnitt = fromCp1252(zeilen.value(0));
    const QString schluessel = fromCp1252(zeilen.value(1));
    (void)ini.lesen(abschnitt, schluessel, QStringLiteral("Vorgabe"));
    (void)ini.leseGanzzahl(abschnitt, schluessel, -7);
}

} // namespace
} // namespace drehen

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace drehen;
    const QByteArray inhalt = fuzz::bytes(data, size);
    const QString pfad = fuzz::writeFile(dateiname, inhalt);
    IniDatei ini(pfad);

    zahlenAuswerten(einstellungenLesen(ini, u','));
    (void)ini.leseGanzzahl(QStringLiteral("Schnittstelle"), QStringLiteral("COM"), 0);
    eigenenSchluesselLesen(ini, inhalt);

    fuzz::require(einstellungenSchreiben(ini, zuSpeichernde()), "saving into the file failed");
    fuzz::require(gleich(einstellungenLesen(ini, u','), gespeichertAusLeererDatei()),
                  "a saved setting reads back differently");
    return 0;
}
