#pragma once

#include "app/anwendung.h"
#include "support/scripted_message_service.h"
#include "support/test_clock.h"
#include "support/test_files.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace drehen::test {

// Processes events until the condition holds; false when it never did. Never a timing assert.
bool warteBis(const std::function<bool()>& bedingung, int hoechstensMs = 10000);

// Pictures of windows for the documentation: writes <folder>/<name>.png of the widget as drawn
// (QWidget::grab) when the environment variable DREHEN_BILDER names a folder, nothing otherwise.
// False only when a picture was asked for and could not be written.
bool bildAblegen(QWidget& fenster, const QString& name);

// The whole program's windows in a temporary program folder, with scripted boxes.
class ProgrammUnterTest {
public:
    struct Optionen {
        bool usbRuntime = true;
        bool sensorbibliothek = true;
        QStringList ports;
        // Why the user may not open a port entry; empty: allowed.
        std::function<QString(const QString& eintrag)> portzugriff{};
        // The locations of the installed form, built from the temporary folder; none: portable.
        std::function<Ablageorte(const QString& ordner)> ablage{};
        // The screen's size the touch layout's offer judges; none: never offered.
        std::function<QSize()> bildschirmgroesse{};
    };
    ProgrammUnterTest();
    explicit ProgrammUnterTest(Optionen optionen);
    ~ProgrammUnterTest();

    ProgramFolder ordner;
    ScriptedMessageService meldungen;
    TestClock uhr;
    QStringList geoeffneteHilfen;
    bool hilfeOeffnet = true; // false: no program opens help files
    int beendet = 0;

    // Creates the windows; the folder's files should be written before.
    Anwendung& anwendung();
    // Shows the main window and waits until the cycle has run.
    void starten();

private:
    Optionen optionen_;
    std::unique_ptr<Anwendung> anwendung_;
};

} // namespace drehen::test
