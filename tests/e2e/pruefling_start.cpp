// The probe build of the program: the product's own main() (src/app/main.cpp, compiled into this
// executable unchanged) plus the test interface on standard input and output, started with the
// application object.
#include "e2e/pruefschnittstelle.h"

#include <QCoreApplication>
#include <unistd.h>

namespace {

void pruefschnittstelleStarten() {
    // Runs inside the application's constructor; the interface needs the event loop, so it comes
    // up with the loop's first round, after main() has created the windows.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            new drehen::pruefung::Pruefschnittstelle(STDIN_FILENO, STDOUT_FILENO,
                                                     QCoreApplication::instance());
        },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(pruefschnittstelleStarten)
