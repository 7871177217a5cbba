#include "platform/serial_ports.h"

#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <pty.h>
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
        {97, ""},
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
    EXPECT_TRUE(portsSuchen(ordner.path()).contains(QStringLiteral("COM200")));

    // A link to something that is no terminal is left out.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/dev/null"), ordner.file(QStringLiteral("dosdevices/com201"))));
    EXPECT_FALSE(portsSuchen(ordner.path()).contains(QStringLiteral("COM201")));
    ::close(slave);
    ::close(master);
}

} // namespace
} // namespace drehen
