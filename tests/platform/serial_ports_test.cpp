#include "platform/serial_ports.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <array>
#include <grp.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace drehen {
namespace {

TEST(SerialPorts, ComNumbersResolveToDevices) {
    test::ProgramFolder ordner;
    const std::vector<std::pair<int, const char*>> faelle = {
        {1, "/dev/ttyS0"},
        {32, "/dev/ttyS31"},
        {33, "/dev/ttyUSB0"},
        {64, "/dev/ttyUSB31"},
        {65, "/dev/ttyACM0"},
        {96, "/dev/ttyACM31"},
        {97, "/dev/rfcomm0"},
        {128, "/dev/rfcomm31"},
        {129, ""},
        {256, ""},
        {0, ""},
    };
    for (const auto& [nummer, pfad] : faelle) {
        EXPECT_EQ(comGeraetepfad(ordner.path(), nummer), QString::fromLatin1(pfad)) << nummer;
    }
}

TEST(SerialPorts, DosdevicesLinkWinsAndAPseudoTerminalIsFound) {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    test::ProgramFolder ordner;
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("dosdevices")));
    const QString link = ordner.file(QStringLiteral("dosdevices/com200"));
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(name), link));

    EXPECT_EQ(comGeraetepfad(ordner.path(), 200), link);
    EXPECT_TRUE(portBrauchbar(link));
    // Shown with the device the link leads to.
    const QString eintrag = QStringLiteral("COM200 – ") + QString::fromLocal8Bit(name);
    EXPECT_TRUE(portsSuchen(ordner.path()).contains(eintrag));
    EXPECT_EQ(portnummer(eintrag), 200);
    EXPECT_EQ(portgeraet(eintrag), QString::fromLocal8Bit(name));
    EXPECT_TRUE(portzugriffMeldung(eintrag).isEmpty());

    // A link to something that is no terminal is left out.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/null"), ordner.file(QStringLiteral("dosdevices/com201"))));
    for (const QString& e : portsSuchen(ordner.path())) {
        EXPECT_NE(portnummer(e), 201) << e.toStdString();
    }
    ::close(slave);
    ::close(master);
}

// What a normal user sees of a port whose mode keeps them out. Root ignores file modes, so under
// root the scan runs in a child process that has dropped to an unprivileged user.
struct Fremdsicht {
    QStringList ports;
    QString meldung;
};

Fremdsicht alsNormalerBenutzer(const QString& programmverzeichnis, const QString& eintrag) {
    if (::geteuid() != 0) {
        return {portsSuchen(programmverzeichnis), portzugriffMeldung(eintrag)};
    }
    int rohr[2];
    if (::pipe(rohr) != 0) {
        return {};
    }
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[0]);
        const passwd* niemand = ::getpwnam("nobody");
        const uid_t uid = niemand != nullptr ? niemand->pw_uid : 65534;
        const gid_t gid = niemand != nullptr ? niemand->pw_gid : 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
            ::_exit(3);
        }
        const QByteArray antwort = (portsSuchen(programmverzeichnis).join(u'\n') +
                                    QStringLiteral("\n\n") + portzugriffMeldung(eintrag))
                                       .toUtf8();
        const ssize_t geschrieben =
            ::write(rohr[1], antwort.constData(), static_cast<std::size_t>(antwort.size()));
        ::_exit(geschrieben == antwort.size() ? 0 : 4);
    }
    ::close(rohr[1]);
    QByteArray gelesen;
    std::array<char, 4096> puffer{};
    ssize_t n = 0;
    while ((n = ::read(rohr[0], puffer.data(), puffer.size())) > 0) {
        gelesen.append(puffer.data(), n);
    }
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    const QString text = QString::fromUtf8(gelesen);
    const qsizetype trenner = text.indexOf(QStringLiteral("\n\n"));
    return {text.left(trenner).split(u'\n', Qt::SkipEmptyParts), text.mid(trenner + 2)};
}

TEST(SerialPorts, APortTheUserMayNotOpenIsListedAndExplained) {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    const QString geraet = QString::fromLocal8Bit(name);
    // Owned by group dialout, read and write for owner and group only, as Debian gives a serial
    // port; without the rights to do so, the terminal keeps the group it has.
    if (const group* dialout = ::getgrnam("dialout")) {
        [[maybe_unused]] const int gewechselt =
            ::chown(name, static_cast<uid_t>(-1), dialout->gr_gid);
    }
    ASSERT_EQ(::chmod(name, 0660), 0);
    struct stat info {};
    ASSERT_EQ(::stat(name, &info), 0);
    const group* g = ::getgrgid(info.st_gid);
    ASSERT_NE(g, nullptr);
    const QString gruppe = QString::fromLocal8Bit(g->gr_name);

    test::ProgramFolder ordner;
    // The unprivileged child must reach the link.
    QFile::setPermissions(ordner.path(),
                          QFile::permissions(ordner.path()) | QFile::ReadOther | QFile::ExeOther);
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("dosdevices")));
    ASSERT_TRUE(QFile::link(geraet, ordner.file(QStringLiteral("dosdevices/com150"))));
    const QString eintrag = porteintrag(150, geraet);

    if (info.st_gid == 0 || (::geteuid() != 0 && ::getegid() == info.st_gid)) {
        ::close(slave);
        ::close(master);
        GTEST_SKIP() << "the terminal's group " << gruppe.toStdString() << " lets this user in";
    }
    const Fremdsicht sicht = alsNormalerBenutzer(ordner.path(), eintrag);
    EXPECT_TRUE(sicht.ports.contains(eintrag)) << sicht.ports.join(u'|').toStdString();
    EXPECT_TRUE(sicht.meldung.contains(geraet)) << sicht.meldung.toStdString();
    EXPECT_TRUE(sicht.meldung.contains(QStringLiteral("COM150")));
    EXPECT_TRUE(sicht.meldung.contains(QStringLiteral("„") + gruppe + QStringLiteral("“")));
    EXPECT_TRUE(sicht.meldung.contains(QStringLiteral("sudo usermod -aG ") + gruppe +
                                       QStringLiteral(" $USER")))
        << sicht.meldung.toStdString();
    ::close(slave);
    ::close(master);
}

} // namespace
} // namespace drehen
