// The built program as a user starts it: its own process, its own folder, the substitute
// library beside it.
#include "support/test_files.h"
#include "support/test_paths.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace drehen {
namespace {

class Programm : public ::testing::Test {
protected:
    void SetUp() override {
        const QString bin = QString::fromUtf8(test::binDir);
        ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/velmaro-drehen"),
                                ordner.file(QStringLiteral("velmaro-drehen"))));
        QFile::setPermissions(ordner.file(QStringLiteral("velmaro-drehen")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ordner.installSensorLibrary();
    }

    void starten() {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        prozess.setProcessEnvironment(umgebung);
        prozess.setWorkingDirectory(QStringLiteral("/"));
        prozess.start(ordner.file(QStringLiteral("velmaro-drehen")), {});
        ASSERT_TRUE(prozess.waitForStarted(10000));
    }

    // Ends the program the way the system does at shutdown.
    void beendenPerSigterm() {
        ::kill(static_cast<pid_t>(prozess.processId()), SIGTERM);
        ASSERT_TRUE(prozess.waitForFinished(10000)) << "program did not end on SIGTERM";
        EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(prozess.exitCode(), 0);
    }

    test::ProgramFolder ordner;
    QProcess prozess;
};

TEST_F(Programm, RunsWithLiveScalesAndEndsCleanlyOnSigterm) {
    ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    ordner.writeScenario("kanal1.rohwert = 1000\n");
    starten();
    // Let it start up and run its cycle for a while.
    QThread::msleep(1500);
    ASSERT_EQ(prozess.state(), QProcess::Running);
    beendenPerSigterm();
}

TEST_F(Programm, SigtermWhileTheMissingSettingsBoxIsOpen) {
    starten();
    QThread::msleep(1000);
    ASSERT_EQ(prozess.state(), QProcess::Running);
    beendenPerSigterm();
}

struct Aufruf {
    int code = -1;
    QString aus;
    QString fehler;
};

// The program with the given arguments and environment changes ("" removes a variable).
Aufruf aufrufen(const QString& programm, const QStringList& argumente,
                const QList<std::pair<QString, QString>>& aenderungen) {
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, wert] : aenderungen) {
        if (wert.isEmpty()) {
            umgebung.remove(name);
        } else {
            umgebung.insert(name, wert);
        }
    }
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.start(programm, argumente);
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

TEST_F(Programm, CommandLineNeedsNoDisplayAndRejectsUnknownOptions) {
    const QString programm = ordner.file(QStringLiteral("velmaro-drehen"));
    const QList<std::pair<QString, QString>> ohneAnzeige{
        {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    const Aufruf hilfe = aufrufen(programm, {QStringLiteral("--help")}, ohneAnzeige);
    EXPECT_EQ(hilfe.code, 0);
    EXPECT_TRUE(hilfe.aus.startsWith(QStringLiteral("Aufruf: velmaro-drehen [--demo]")))
        << hilfe.aus.toStdString();
    EXPECT_TRUE(hilfe.fehler.isEmpty());

    const Aufruf version = aufrufen(programm, {QStringLiteral("--version")}, ohneAnzeige);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.aus, QStringLiteral("velmaro-drehen 1.0.92.0\n"));

    const Aufruf falsch = aufrufen(programm, {QStringLiteral("--farbe")}, ohneAnzeige);
    EXPECT_EQ(falsch.code, 2);
    EXPECT_TRUE(falsch.aus.isEmpty());
    EXPECT_TRUE(falsch.fehler.contains(QStringLiteral("„--farbe“")));
    EXPECT_TRUE(falsch.fehler.contains(QStringLiteral("Aufruf: velmaro-drehen")));
}

TEST_F(Programm, WithoutAReachableDisplayOurLineQtsReasonAndExitOne) {
    const QString programm = ordner.file(QStringLiteral("velmaro-drehen"));
    const struct {
        QList<std::pair<QString, QString>> umgebung;
        const char* grund; // what Qt's reason names; none: Qt is not even tried
    } faelle[] = {
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, nullptr},
        // Named, but nothing listens there: Qt would abort.
        {{{"DISPLAY", ":97"}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", "xcb"}}, ":97"},
        // A display may be there; the platform Qt is told to use is not.
        {{{"QT_QPA_PLATFORM", "bogus"}}, "\"bogus\""},
    };
    for (const auto& f : faelle) {
        const Aufruf a = aufrufen(programm, {}, f.umgebung);
        EXPECT_EQ(a.code, 1) << a.fehler.toStdString();
        EXPECT_TRUE(a.fehler.startsWith(QStringLiteral("velmaro-drehen: keine grafische Anzeige")))
            << a.fehler.toStdString();
        if (f.grund == nullptr) {
            EXPECT_EQ(a.fehler.count(u'\n'), 1) << a.fehler.toStdString();
            continue;
        }
        const QStringList zeilen = a.fehler.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(zeilen.value(0).endsWith(QStringLiteral("Qt meldet:")))
            << a.fehler.toStdString();
        EXPECT_TRUE(zeilen.mid(1).join(u'\n').contains(QString::fromUtf8(f.grund)))
            << a.fehler.toStdString();
    }
}

} // namespace
} // namespace drehen
