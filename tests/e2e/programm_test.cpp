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

} // namespace
} // namespace drehen
