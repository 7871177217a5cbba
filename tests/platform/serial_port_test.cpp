#include "platform/serial_port.h"

#include <algorithm>
#include <array>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace drehen {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal: the port opens the slave, the test plays the far end on the master.
class PseudoTerminal {
public:
    PseudoTerminal() {
        std::array<char, 256> name{};
        EXPECT_EQ(::openpty(&master_, &slave_, name.data(), nullptr, nullptr), 0);
        path_ = QString::fromLocal8Bit(name.data());
    }
    ~PseudoTerminal() {
        schliessen();
        ::close(slave_);
    }
    const QString& path() const { return path_; }
    int master() const { return master_; }

    void senden(const std::string& daten) const {
        ASSERT_EQ(::write(master_, daten.data(), daten.size()), static_cast<ssize_t>(daten.size()));
    }
    // `anzahl` bytes, or fewer after 5 s of silence; writes are not waited for, so they may
    // come in several reads.
    std::string lesen(std::size_t anzahl) const {
        std::string gelesen;
        std::array<char, 64> puffer{};
        pollfd p{master_, POLLIN, 0};
        while (gelesen.size() < anzahl && ::poll(&p, 1, 5000) > 0) {
            const ssize_t n =
                ::read(master_, puffer.data(), std::min(puffer.size(), anzahl - gelesen.size()));
            if (n <= 0) {
                break;
            }
            gelesen.append(puffer.data(), static_cast<std::size_t>(n));
        }
        return gelesen;
    }
    // The master reports the slave's line settings.
    termios einstellungen() const {
        termios t{};
        EXPECT_EQ(::tcgetattr(master_, &t), 0);
        return t;
    }
    void schliessen() {
        if (master_ >= 0) {
            ::close(master_);
            master_ = -1;
        }
    }

private:
    int master_ = -1;
    int slave_ = -1; // kept open so the line stays up between the port's opens
    QString path_;
};

TEST(SerialPort, OpensRaw8N1At19200WithoutFlowControlAndSwitchesRateAlone) {
    PseudoTerminal pty;
    SerialPort port;
    ASSERT_TRUE(port.open(pty.path()));

    const termios t = pty.einstellungen();
    EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B19200));
    EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B19200));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    for (const tcflag_t aus : std::initializer_list<tcflag_t>{PARENB, CSTOPB, CRTSCTS}) {
        EXPECT_EQ(t.c_cflag & aus, 0U) << aus;
    }
    EXPECT_NE(t.c_cflag & CLOCAL, 0U);
    EXPECT_NE(t.c_cflag & CREAD, 0U);
    for (const tcflag_t aus :
         std::initializer_list<tcflag_t>{INPCK, IXON, IXOFF, IXANY, ISTRIP, ICRNL}) {
        EXPECT_EQ(t.c_iflag & aus, 0U) << aus;
    }
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0U);
    EXPECT_EQ(t.c_oflag & OPOST, 0U);

    ASSERT_TRUE(port.setBaud(9600));
    const termios langsam = pty.einstellungen();
    EXPECT_EQ(::cfgetospeed(&langsam), static_cast<speed_t>(B9600));
    EXPECT_EQ(langsam.c_cflag & ~static_cast<tcflag_t>(CBAUD),
              t.c_cflag & ~static_cast<tcflag_t>(CBAUD));
    EXPECT_EQ(langsam.c_iflag, t.c_iflag);
    EXPECT_EQ(langsam.c_lflag, t.c_lflag);
    for (const auto& [baud, speed] : std::initializer_list<std::pair<int, speed_t>>{
             {38400, B38400}, {57600, B57600}, {115200, B115200}, {19200, B19200}}) {
        ASSERT_TRUE(port.setBaud(baud)) << baud;
        const termios neu = pty.einstellungen();
        EXPECT_EQ(::cfgetispeed(&neu), speed) << baud;
        EXPECT_EQ(::cfgetospeed(&neu), speed) << baud;
    }
    EXPECT_FALSE(port.setBaud(12345));
}

TEST(SerialPort, DevicesThatAreNoSerialLineDoNotOpen) {
    for (const char* pfad : {"", "/nonexistent/ttyX", "/dev/null"}) {
        SerialPort port;
        EXPECT_FALSE(port.open(QString::fromLatin1(pfad))) << pfad;
        EXPECT_FALSE(port.isOpen()) << pfad;
    }
}

// A pseudo-terminal has no modem lines and refuses to assert DTR and RTS: the line works anyway.
TEST(SerialPort, BytesArriveInOrderAndWritesReachThePeer) {
    for (const ModemLines lines : {ModemLines::Inactive, ModemLines::Asserted}) {
        SCOPED_TRACE(lines == ModemLines::Asserted ? "DTR and RTS asserted" : "inactive");
        PseudoTerminal pty;
        SerialPort port;
        ASSERT_TRUE(port.open(pty.path(), lines));

        pty.senden("abc");
        ASSERT_EQ(port.waitReadable(5s), WaitResult::Readable);
        EXPECT_EQ(port.bytesWaiting(), 3);
        for (const char erwartet : std::string("abc")) {
            EXPECT_EQ(port.readByte(1s), std::optional<std::uint8_t>(erwartet));
        }
        EXPECT_EQ(port.readByte(0ms), std::nullopt);
        EXPECT_EQ(port.waitReadable(0ms), WaitResult::Timeout);

        EXPECT_TRUE(port.writeByte(0x80));
        EXPECT_TRUE(port.writeByte(0x01));
        EXPECT_EQ(pty.lesen(2), std::string("\x80\x01"));
    }
}

TEST(SerialPort, DiscardingDropsWhatHasArrived) {
    PseudoTerminal pty;
    SerialPort port;
    ASSERT_TRUE(port.open(pty.path()));
    for (const bool beide : {false, true}) {
        pty.senden("alt");
        ASSERT_EQ(port.waitReadable(5s), WaitResult::Readable);
        beide ? port.purge() : port.discardInput();
        EXPECT_EQ(port.bytesWaiting(), 0) << beide;
        EXPECT_EQ(port.readByte(0ms), std::nullopt) << beide;
    }
}

TEST(SerialPort, WaitsEndWhenInterruptedAndWhenThePeerHangsUp) {
    PseudoTerminal pty;
    SerialPort port;
    ASSERT_TRUE(port.open(pty.path()));

    port.interrupt();
    EXPECT_EQ(port.waitReadable(10s), WaitResult::Interrupted);
    EXPECT_EQ(port.readByte(10s), std::nullopt);
    // Opening again forgets the interruption.
    ASSERT_TRUE(port.open(pty.path()));
    EXPECT_EQ(port.waitReadable(0ms), WaitResult::Timeout);

    pty.schliessen();
    // At once, not when the wait's time is out (the bound is only against hanging the run).
    auto warten = std::async(std::launch::async, [&port] { return port.waitReadable(600s); });
    if (warten.wait_for(20s) != std::future_status::ready) {
        port.interrupt();
        FAIL() << "the hang-up did not end the wait";
    }
    EXPECT_EQ(warten.get(), WaitResult::HungUp);
    EXPECT_EQ(port.readByte(10s), std::nullopt);
    EXPECT_FALSE(port.writeByte(0x55));
    port.interrupt();
    EXPECT_EQ(port.waitReadable(10s), WaitResult::Interrupted);
}

TEST(SerialPort, AClosedPortDoesNothingAndClosesTwice) {
    SerialPort port;
    port.close();
    EXPECT_EQ(port.bytesWaiting(), 0);
    EXPECT_EQ(port.readByte(0ms), std::nullopt);
    EXPECT_FALSE(port.writeByte(0x48));
    EXPECT_FALSE(port.setBaud(9600));
    port.purge();
    EXPECT_EQ(port.waitReadable(0ms), WaitResult::HungUp);
    port.close();
    EXPECT_FALSE(port.isOpen());
}

} // namespace
} // namespace drehen
