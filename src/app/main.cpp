#include "app/anwendung.h"
#include "app/hauptfenster.h"
#include "common/clock.h"
#include "common/qt_message_service.h"
#include "platform/serial_ports.h"
#include "platform/system_signals.h"
#include "platform/usb_runtime.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLibraryInfo>
#include <QTranslator>
#include <QUrl>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmaro Drehen"));

    // Every text of the program is German, so the standard buttons are too.
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QStringLiteral("qtbase_de"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtDeutsch);
    }

    drehen::QtMessageService meldungen;
    drehen::SystemClock uhr;
    drehen::SystemClock empfangsuhr;
    drehen::Anwendung anwendung(
        QCoreApplication::applicationDirPath(),
        drehen::Plattform{
            meldungen, uhr, empfangsuhr, drehen::usbRuntimeVorhanden, drehen::portsSuchen,
            [](const QString& datei) { QDesktopServices::openUrl(QUrl::fromLocalFile(datei)); },
            [] { QCoreApplication::exit(0); }});
    drehen::SystemSignals signale([&anwendung] { anwendung.hauptfenster().beendenOhneFragen(); });

    anwendung.starten();
    return QApplication::exec();
}
