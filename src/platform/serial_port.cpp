#include "platform/serial_port.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace drehen {

namespace {

// A full transmit queue that does not move within this time counts as a failed write.
constexpr auto writeTimeout = std::chrono::milliseconds(200);

struct Rate {
    int baud;
    speed_t speed;
};
// The box runs at 9600 or 19200; the DRO adapters at up to 115200.
constexpr std::array<Rate, 5> rates{
    {{9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}}};

std::optional<speed_t> speedFor(int baud) {
    const auto* it =
        std::find_if(rates.begin(), rates.end(), [baud](const Rate& r) { return r.baud == baud; });
    return it == rates.end() ? std::nullopt : std::optional<speed_t>(it->speed);
}

int pollMilliseconds(std::chrono::milliseconds timeout) {
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, 60000));
}

int pollRetrying(pollfd* fds, nfds_t count, std::chrono::milliseconds timeout) {
    int result = 0;
    do {
        result = ::poll(fds, count, pollMilliseconds(timeout));
    } while (result < 0 && errno == EINTR);
    return result;
}

constexpr tcflag_t flags(int bits) {
    return static_cast<tcflag_t>(bits);
}

bool setSpeed(int fd, speed_t speed) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        return false;
    }
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        return false;
    }
    // Read back: a driver may refuse a rate silently.
    termios check{};
    return ::tcgetattr(fd, &check) == 0 && ::cfgetospeed(&check) == speed;
}

} // namespace

WakeSignal::WakeSignal() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeSignal::~WakeSignal() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void WakeSignal::notify() {
    const std::uint64_t one = 1;
    // A counter at its limit is still set, so a failed write loses nothing.
    if (::write(fd_, &one, sizeof one) < 0) {
        return;
    }
}

void WakeSignal::clear() {
    std::uint64_t count = 0;
    if (::read(fd_, &count, sizeof count) < 0) {
        return; // not set
    }
}

bool WakeSignal::wait(std::chrono::milliseconds timeout) const {
    pollfd p{fd_, POLLIN, 0};
    return pollRetrying(&p, 1, timeout) > 0 && (p.revents & POLLIN) != 0;
}

SerialPort::~SerialPort() {
    close();
}

bool SerialPort::open(const QString& path, ModemLines lines) {
    close();
    wake_.clear();
    busy_ = false;
    if (path.isEmpty()) {
        return false;
    }
    // Non-blocking, so a line without carrier cannot hold up the open.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        busy_ = errno == EBUSY; // another program's exclusive line
        return false;
    }
    if (!claim()) {
        busy_ = true;
        close();
        return false;
    }
    if (!configure(lines)) {
        close();
        return false;
    }
    return true;
}

// Two programs reading one line would each get part of every report. The lock holds against any
// program that locks too, also one run by root; TIOCEXCL also keeps out programs that do not
// lock, except root's.
bool SerialPort::claim() {
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return false;
    }
    // A line that cannot be made exclusive (a Bluetooth or plain file) still works.
    ::ioctl(fd_, TIOCEXCL);
    return true;
}

bool SerialPort::configure(ModemLines lines) {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) {
        return false;
    }
    ::cfmakeraw(&t);
    t.c_iflag &= ~flags(INPCK | IGNPAR | IXOFF | IXANY);
    t.c_cflag &= ~flags(CSTOPB | CRTSCTS);
    t.c_cflag |= flags(CLOCAL | CREAD);
    // Reads never block (the descriptor is non-blocking); VMIN only holds back poll's report.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    minimumInput_ = 1;
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) {
        return false;
    }
    if (!setSpeed(fd_, *speedFor(standardBaud))) {
        return false;
    }
    // A pseudo-terminal has no modem lines and refuses both: nothing is lost.
    int dtrRts = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd_, lines == ModemLines::Asserted ? TIOCMBIS : TIOCMBIC, &dtrRts);
    return true;
}

void SerialPort::close() {
    if (fd_ >= 0) {
        // The terminal may outlive this descriptor (a pseudo-terminal's device side): it must
        // not stay barred to the next program.
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
        fd_ = -1;
    }
}

bool SerialPort::setBaud(int baud) {
    const auto speed = speedFor(baud);
    return fd_ >= 0 && speed && setSpeed(fd_, *speed);
}

void SerialPort::setMinimumInput(std::size_t bytes) {
    const std::size_t wert = std::clamp<std::size_t>(bytes, 1, 255);
    if (fd_ < 0 || wert == minimumInput_) {
        return;
    }
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) {
        return;
    }
    t.c_cc[VMIN] = static_cast<cc_t>(wert);
    if (::tcsetattr(fd_, TCSANOW, &t) == 0) {
        minimumInput_ = wert;
    }
}

void SerialPort::purge() {
    if (fd_ >= 0) {
        ::tcflush(fd_, TCIOFLUSH);
    }
}

void SerialPort::discardInput() {
    if (fd_ >= 0) {
        ::tcflush(fd_, TCIFLUSH);
    }
}

int SerialPort::bytesWaiting() const {
    int count = 0;
    if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &count) != 0) {
        return 0;
    }
    return count;
}

std::optional<std::uint8_t> SerialPort::readByte(std::chrono::milliseconds timeout) {
    if (fd_ < 0) {
        return std::nullopt;
    }
    std::uint8_t byte = 0;
    // A raw line without a minimum count reads 0 when empty, and so does a hung-up one: poll
    // tells them apart.
    ssize_t got = ::read(fd_, &byte, 1);
    const bool empty = got == 0 || (got < 0 && (errno == EAGAIN || errno == EINTR));
    if (empty && pollInput(timeout) == WaitResult::Readable) {
        got = ::read(fd_, &byte, 1);
    }
    return got == 1 ? std::optional<std::uint8_t>(byte) : std::nullopt;
}

bool SerialPort::writeByte(std::uint8_t byte) {
    if (fd_ < 0) {
        return false;
    }
    pollfd p{fd_, POLLOUT, 0};
    if (pollRetrying(&p, 1, writeTimeout) <= 0 || (p.revents & POLLOUT) == 0) {
        return false;
    }
    return ::write(fd_, &byte, 1) == 1;
}

std::optional<std::size_t> SerialPort::readAvailable(std::span<char> buffer) {
    if (fd_ < 0) {
        return std::nullopt;
    }
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer.data(), buffer.size());
    } while (got < 0 && errno == EINTR);
    if (got >= 0) {
        return static_cast<std::size_t>(got);
    }
    return errno == EAGAIN ? std::optional<std::size_t>(0) : std::nullopt;
}

WaitResult SerialPort::waitReadable(std::chrono::milliseconds timeout) {
    if (fd_ >= 0) {
        // A line that has gone is reported the moment poll says so: the caller closes it.
        return pollInput(timeout);
    }
    // Nothing open: waiting out the time (or the interrupt) keeps callers from spinning.
    return wake_.wait(timeout) ? WaitResult::Interrupted : WaitResult::HungUp;
}

WaitResult SerialPort::pollInput(std::chrono::milliseconds timeout) {
    std::array<pollfd, 2> fds{{{fd_, POLLIN, 0}, {wake_.descriptor(), POLLIN, 0}}};
    if (pollRetrying(fds.data(), fds.size(), timeout) < 0) {
        return WaitResult::HungUp;
    }
    if ((fds[1].revents & POLLIN) != 0) {
        return WaitResult::Interrupted;
    }
    // A hung-up terminal also reports input; it must not count as data.
    if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return WaitResult::HungUp;
    }
    return (fds[0].revents & POLLIN) != 0 ? WaitResult::Readable : WaitResult::Timeout;
}

} // namespace drehen
