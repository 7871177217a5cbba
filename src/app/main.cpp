#include "app/anwendung.h"
#include "app/befehlszeile.h"
#include "app/hauptfenster.h"
#include "app/ini_datei.h"
#include "app/programmform.h"
#include "app/sprache.h"
#include "common/clock.h"
#include "common/qt_message_service.h"
#include "common/version.h"
#include "platform/serial_ports.h"
#include "platform/system_signals.h"
#include "platform/usb_runtime.h"

#include <QApplication>
#include <QDesktopServices>
#include <QScreen>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Startmeldungen {
    QtMessageHandler vorher = nullptr;
    std::vector<std::pair<QtMsgType, std::string>> gesammelt;
    std::string programmname;
};
Startmeldungen startmeldungen;

// While the window system comes up, Qt's own texts are held back: a platform it cannot start
// gives our line, then Qt's reason, and exit 1 instead of Qt's abort.
void startmeldungFangen(QtMsgType typ, const QMessageLogContext& /*kontext*/, const QString& text) {
    if (typ == QtFatalMsg) {
        QStringList qtMeldungen;
        for (const auto& [meldungstyp, gesammelt] : startmeldungen.gesammelt) {
            qtMeldungen.append(QString::fromStdString(gesammelt));
        }
        qtMeldungen.append(text);
        const QByteArray zeilen =
            drehen::plattformFehlerText(QString::fromStdString(startmeldungen.programmname),
                                        qtMeldungen)
                .toUtf8();
        std::fwrite(zeilen.constData(), 1, static_cast<std::size_t>(zeilen.size()), stderr);
        std::_Exit(drehen::exitKeineAnzeige);
    }
    startmeldungen.gesammelt.emplace_back(typ, text.toStdString());
}

void ausgeben(std::FILE* ziel, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), ziel);
}

drehen::Ablageorte ablageorte(bool demo) {
    const QString programmverzeichnis = QCoreApplication::applicationDirPath();
    return drehen::ablageorteBestimmen(
        drehen::programmform(programmverzeichnis, drehen::paketBuild), programmverzeichnis, demo,
        drehen::benutzerumgebungLesen());
}

drehen::Sprache sprache(const drehen::Ablageorte& orte) {
    return drehen::spracheBestimmen(
        drehen::gespeicherteSprachwahl(drehen::IniDatei(orte.einstellungsdatei)),
        QLocale::system());
}

// What the command line answers without opening a window, in the program's language.
int befehlszeileBeantworten(int argc, char* argv[], const drehen::Befehlszeile& befehl,
                            const QString& programmname) {
    const QCoreApplication kern(argc, argv);
    const drehen::Uebersetzung uebersetzung(sprache(ablageorte(befehl.demo)));
    switch (befehl.befehl) {
    case drehen::Befehl::HilfeZeigen:
        ausgeben(stdout, drehen::aufrufText(programmname));
        return drehen::exitOk;
    case drehen::Befehl::VersionZeigen:
        ausgeben(stdout, drehen::versionsText(programmname));
        return drehen::exitOk;
    case drehen::Befehl::Fehler:
        ausgeben(stderr, drehen::optionsfehlerText(programmname, befehl.fehler) +
                             drehen::aufrufText(programmname));
        return drehen::exitAufruffehler;
    case drehen::Befehl::Starten:
        break;
    }
    ausgeben(stderr, drehen::keineAnzeigeText(programmname));
    return drehen::exitKeineAnzeige;
}

} // namespace

int main(int argc, char* argv[]) {
    const QString programmname = QStringLiteral("velmaro-drehen");
    QStringList argumente;
    for (int i = 1; i < argc; ++i) {
        argumente.append(QString::fromLocal8Bit(argv[i]));
    }
    const drehen::Befehlszeile befehl = drehen::befehlszeileLesen(argumente);
    if (befehl.befehl != drehen::Befehl::Starten || !drehen::anzeigeVorhanden()) {
        return befehlszeileBeantworten(argc, argv, befehl, programmname);
    }

    startmeldungen.programmname = programmname.toStdString();
    startmeldungen.vorher = qInstallMessageHandler(startmeldungFangen);
    QApplication app(argc, argv);
    qInstallMessageHandler(startmeldungen.vorher);
    for (const auto& [typ, text] : startmeldungen.gesammelt) {
        qt_message_output(typ, QMessageLogContext(), QString::fromStdString(text));
    }
    QApplication::setApplicationName(QStringLiteral("Velmaro Drehen"));

    drehen::Ablageorte orte = ablageorte(befehl.demo);
    // The program's texts, Qt's standard buttons, the numbers on screen and the manual in one
    // language.
    const drehen::Uebersetzung uebersetzung(sprache(orte));
    QLocale::setDefault(drehen::zahlenLocale(uebersetzung.sprache(), QLocale::system()));
    orte.handbuch = drehen::handbuchInSprache(orte.handbuch, uebersetzung.sprache());

    drehen::QtMessageService meldungen;
    drehen::SystemClock uhr;
    drehen::Anwendung anwendung(
        orte, drehen::Plattform{meldungen, uhr, drehen::usbRuntimeVorhanden, drehen::portsSuchen,
                                [](const QString& datei) {
                                    return QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
                                },
                                [] { QCoreApplication::exit(0); }, drehen::portzugriffMeldung,
                                [] {
                                    const QScreen* s = QGuiApplication::primaryScreen();
                                    return s != nullptr ? s->size() : QSize();
                                }});
    drehen::SystemSignals signale([&anwendung] { anwendung.hauptfenster().beendenOhneFragen(); });

    anwendung.starten(befehl.vollbild);
    return QApplication::exec();
}
