#include "support/window_harness.h"

#include "app/hauptfenster.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QThread>
#include <QTimer>

namespace drehen::test {

bool warteBis(const std::function<bool()>& bedingung, int hoechstensMs) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > hoechstensMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

bool bildAblegen(QWidget& fenster, const QString& name) {
    const QString ordner = qEnvironmentVariable("DREHEN_BILDER");
    if (ordner.isEmpty()) {
        return true;
    }
    QCoreApplication::processEvents();
    return QDir().mkpath(ordner) &&
           fenster.grab().save(QDir(ordner).filePath(name + QStringLiteral(".png")), "PNG");
}

ProgrammUnterTest::ProgrammUnterTest() : ProgrammUnterTest(Optionen{}) {}

ProgrammUnterTest::ProgrammUnterTest(Optionen optionen) : optionen_(std::move(optionen)) {
    if (optionen_.sensorbibliothek) {
        ordner.installSensorLibrary();
    }
}

ProgrammUnterTest::~ProgrammUnterTest() = default;

Anwendung& ProgrammUnterTest::anwendung() {
    if (!anwendung_) {
        anwendung_ = std::make_unique<Anwendung>(
            optionen_.ablage
                ? optionen_.ablage(ordner.path())
                : ablageorteBestimmen(Programmform::Portabel, ordner.path(), false, {}),
            Plattform{meldungen, uhr, [this] { return optionen_.usbRuntime; },
                      [this](const QString&) { return optionen_.ports; },
                      [this](const QString& datei) {
                          geoeffneteHilfen.append(datei);
                          return hilfeOeffnet;
                      },
                      [this] { ++beendet; }, optionen_.portzugriff, optionen_.bildschirmgroesse});
    }
    return *anwendung_;
}

void ProgrammUnterTest::starten() {
    TAnzeige_1& fenster = anwendung().hauptfenster();
    fenster.show();
    fenster.activateWindow();
    warteBis([&] {
        // A box of the start-up may have brought the parameter dialog to the front.
        return anwendung().zustand().Zyklenzaehler > 2 && QApplication::activeWindow() != nullptr;
    });
}

} // namespace drehen::test
