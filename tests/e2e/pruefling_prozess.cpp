/*
 * Copies the probe executable into a program folder, runs it as a child process and exchanges text
 * lines with it over its pipes. Queries and user actions all pass through frage, which sends one
 * line and reads one back. tun follows an accepted action with "abwarten", so it returns only
 * after the queued work is done or the program has ended; warten repeats a query until its answer
 * fits. starten has to come first, as frage otherwise returns an error answer at once. The error
 * output gathers over restarts and is printed on destruction if the current test has failed.
 */
#include "e2e/pruefling_prozess.h"

#include "e2e/pruefprotokoll.h"
#include "support/test_paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <cstdio>

namespace drehen::test {

namespace {

// The pause between two looks at a condition, and in frage the longest single wait for output
// before the process state is checked again.
constexpr int pauseMs = 20;
const QString programmname = QStringLiteral("velmaro-drehen-pruefling");

// Brackets keep empty fields and blanks visible in a failure message: the fields "ok" and ""
// become "[ok] []".
QString anzeigen(const QStringList& felder) {
    return QLatin1Char('[') + felder.join(QStringLiteral("] [")) + QLatin1Char(']');
}

} // namespace

::testing::AssertionResult warteBis(const std::function<bool()>& bedingung, const QString& was,
                                    int hoechstensMs) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        // The clock is read only after the condition has failed, so the condition is tested at
        // least once even with a limit of 0, and one that comes true during the last pause still
        // counts.
        if (uhr.elapsed() > hoechstensMs) {
            return ::testing::AssertionFailure() << "never happened: " << was.toStdString();
        }
        // The sleep handles no Qt events; a condition that depends on queued signals has to
        // process them itself.
        QThread::msleep(pauseMs);
    }
    return ::testing::AssertionSuccess();
}

// Only a reference to the folder is kept, so the folder must outlive this object. Nothing is
// copied or started yet.
Pruefling::Pruefling(const ProgramFolder& ordner) : ordner_(ordner) {}

Pruefling::~Pruefling() {
    // A test that stopped early leaves the program running. It is killed and waited for first, so
    // that the read below also gets the last of its error output.
    if (prozess_.state() != QProcess::NotRunning) {
        prozess_.kill();
        prozess_.waitForFinished(fristMs);
    }
    if (prozess_.isOpen()) {
        fehlerausgabe_ += prozess_.readAllStandardError();
    }
    // HasFailure speaks of the test running at this moment, so the object has to be destroyed
    // inside its test for the output to appear. Passing tests stay quiet.
    if (::testing::Test::HasFailure() && !fehlerausgabe_.isEmpty()) {
        std::fprintf(stderr, "--- program's error output ---\n%s\n", fehlerausgabe_.constData());
    }
}

void Pruefling::starten() {
    const QString ziel = ordner_.file(programmname);
    // Copied once per folder: a second start in the same folder runs the same copy, next to
    // whatever the first run left there.
    if (!QFile::exists(ziel)) {
        // A failed assertion leaves only starten, not the calling test; the commands that follow
        // then get "fehler" answers from frage.
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(binDir) + QLatin1Char('/') + programmname, ziel));
        QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // On a restart the earlier run's error output is saved, so that the destructor can print the
    // runs together.
    if (prozess_.isOpen()) {
        fehlerausgabe_ += prozess_.readAllStandardError();
        prozess_.readAllStandardOutput(); // what an earlier run left unread
    }
    // The inherited environment stays as it is apart from the two variables set here, so search
    // paths for libraries and plugins still apply.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The German systems the program is made for: decimal comma.
    umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    prozess_.setProcessEnvironment(umgebung);
    // Deliberately not the program folder: a relative path resolved against the working directory
    // does not land beside the executable.
    prozess_.setWorkingDirectory(QStringLiteral("/"));
    prozess_.start(ziel, {});
    ASSERT_TRUE(prozess_.waitForStarted(fristMs));
}

// Lines carry no number, so a command and its answer belong together by order alone. Each exchange
// has to be finished before the next one begins.
QStringList Pruefling::frage(const QStringList& befehl) {
    if (prozess_.state() != QProcess::Running) {
        return {pruefung::antwortFehler, QStringLiteral("das Programm läuft nicht")};
    }
    prozess_.write(pruefung::zeileKodieren(befehl).toUtf8() + '\n');
    prozess_.waitForBytesWritten(fristMs);
    QElapsedTimer uhr;
    uhr.start();
    // A complete line is looked for before the process state, so an answer written just before the
    // program ended is still returned.
    while (!prozess_.canReadLine()) {
        if (prozess_.state() != QProcess::Running || uhr.elapsed() > fristMs) {
            return {pruefung::antwortFehler, QStringLiteral("keine Antwort auf ") + befehl.front()};
        }
        // Waits in short slices, which also lets QProcess notice that the program has ended,
        // instead of sitting out the full 20000 ms.
        prozess_.waitForReadyRead(pauseMs);
    }
    // readLine keeps the line feed, so it is cut off before decoding: the bytes "ok", tab, "12",
    // line feed give the two fields "ok" and "12".
    return pruefung::zeileDekodieren(QString::fromUtf8(prozess_.readLine().chopped(1)));
}

// A refusal comes back as text in angle brackets, such as "<[fehler] [nicht gefunden: x]>", so
// that a comparison in the test fails and shows the reason.
QString Pruefling::text(const QString& ziel) {
    const QStringList antwort = frage({QStringLiteral("text"), ziel});
    return antwort.value(0) == pruefung::antwortOk ? antwort.value(1)
                                                   : QStringLiteral("<") + anzeigen(antwort) + '>';
}

QString Pruefling::eigenschaft(const QString& ziel, const QString& name) {
    const QStringList antwort = frage({QStringLiteral("eigenschaft"), ziel, name});
    return antwort.value(0) == pruefung::antwortOk ? antwort.value(1)
                                                   : QStringLiteral("<") + anzeigen(antwort) + '>';
}

// The first field is dropped unseen. Without a modal window the result is the single field
// "keine"; after an error it is just the reason.
QStringList Pruefling::box() {
    return frage({QStringLiteral("box")}).mid(1);
}

::testing::AssertionResult Pruefling::tun(const QStringList& befehl) {
    const QStringList antwort = frage(befehl);
    if (antwort.value(0) != pruefung::antwortOk) {
        return ::testing::AssertionFailure()
               << anzeigen(befehl).toStdString() << ": " << anzeigen(antwort).toStdString();
    }
    // The first "ok" says only that the action was accepted and queued. This second exchange is
    // answered after the queued steps have run.
    const QStringList fertig = frage({QStringLiteral("abwarten")});
    // The last answer of a session ends the program before it can say so.
    if (fertig.value(0) != pruefung::antwortOk && prozess_.state() != QProcess::NotRunning) {
        return ::testing::AssertionFailure()
               << anzeigen(befehl).toStdString() << " not done: " << anzeigen(fertig).toStdString();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Pruefling::klicke(const QString& ziel) {
    return tun({QStringLiteral("klicke"), ziel});
}

::testing::AssertionResult Pruefling::menue(const QString& aktion) {
    return tun({QStringLiteral("menue"), aktion});
}

::testing::AssertionResult Pruefling::tippe(const QString& ziel, const QString& text) {
    return tun({QStringLiteral("tippe"), ziel, text});
}

::testing::AssertionResult Pruefling::taste(const QString& ziel, const QString& taste) {
    return tun({QStringLiteral("taste"), ziel, taste});
}

::testing::AssertionResult Pruefling::waehle(const QString& ziel, const QString& eintrag) {
    return tun({QStringLiteral("waehle"), ziel, eintrag});
}

::testing::AssertionResult Pruefling::antworte(const QString& knopf) {
    return tun({QStringLiteral("antworte"), knopf});
}

::testing::AssertionResult Pruefling::datei(const QString& pfad) {
    return tun({QStringLiteral("datei"), pfad});
}

::testing::AssertionResult Pruefling::schliesse(const QString& fenster) {
    return tun({QStringLiteral("schliesse"), fenster});
}

::testing::AssertionResult Pruefling::warten(const QStringList& befehl,
                                             const std::function<bool(const QStringList&)>& passt,
                                             const QString& erwartet) {
    QElapsedTimer uhr;
    uhr.start();
    QStringList antwort = frage(befehl);
    while (!passt(antwort)) {
        // Checked after the answer, so a fitting last answer counts even if the program has ended
        // since. A program that is gone fails at once instead of using up the limit.
        if (uhr.elapsed() > fristMs || prozess_.state() != QProcess::Running) {
            return ::testing::AssertionFailure()
                   << anzeigen(befehl).toStdString() << " gives " << anzeigen(antwort).toStdString()
                   << ", not " << erwartet.toStdString();
        }
        QThread::msleep(pauseMs);
        antwort = frage(befehl);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Pruefling::zeigt(const QString& ziel, const QString& erwartet) {
    return warten(
        {QStringLiteral("text"), ziel},
        [&](const QStringList& a) {
            return a == QStringList{pruefung::antwortOk, erwartet};
        },
        erwartet);
}

::testing::AssertionResult Pruefling::wert(int kanal, const QString& erwartet) {
    return warten(
        {QStringLiteral("text"), QStringLiteral("PaintBox%1").arg(kanal)},
        [&](const QStringList& a) {
            // Blanks are cut at both ends of the drawn text, so the expected number is given
            // without padding.
            return a.value(0) == pruefung::antwortOk && a.value(1).trimmed() == erwartet;
        },
        erwartet);
}

::testing::AssertionResult Pruefling::hat(const QString& ziel, const QString& name,
                                          const QString& erwartet) {
    return warten(
        {QStringLiteral("eigenschaft"), ziel, name},
        [&](const QStringList& a) {
            return a == QStringList{pruefung::antwortOk, erwartet};
        },
        erwartet);
}

::testing::AssertionResult Pruefling::boxZeigt(const QStringList& erwartet) {
    return warten(
        {QStringLiteral("box")},
        [&](const QStringList& a) {
            // Expecting the single field "keine" waits until no modal window is open any more.
            return a.value(0) == pruefung::antwortOk && a.mid(1) == erwartet;
        },
        anzeigen(erwartet));
}

::testing::AssertionResult Pruefling::listet(const QString& ziel, const QStringList& erwartet) {
    return warten(
        {QStringLiteral("eintraege"), ziel},
        [&](const QStringList& a) {
            // The answer arrives sorted by character code, so the expected list must be in that
            // order too: "B" stands before "a".
            return a.value(0) == pruefung::antwortOk && a.mid(1) == erwartet;
        },
        anzeigen(erwartet));
}

// Returns as soon as the signal is sent; endetSauber does the waiting. The program must be
// running, since the signal goes to the process id QProcess holds.
void Pruefling::sigterm() {
    ::kill(static_cast<pid_t>(prozess_.processId()), SIGTERM);
}

::testing::AssertionResult Pruefling::endetSauber() {
    // Waiting on a process that has ended already counts as failing.
    if (prozess_.state() != QProcess::NotRunning && !prozess_.waitForFinished(fristMs)) {
        return ::testing::AssertionFailure() << "the program did not end";
    }
    // A program killed outright by a signal counts as a crash exit. After sigterm this therefore
    // passes only if the program turned the signal into a normal exit with code 0.
    if (prozess_.exitStatus() != QProcess::NormalExit || prozess_.exitCode() != 0) {
        return ::testing::AssertionFailure()
               << "the program ended with status " << prozess_.exitStatus() << ", code "
               << prozess_.exitCode();
    }
    return ::testing::AssertionSuccess();
}

} // namespace drehen::test
