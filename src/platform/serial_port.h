#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

namespace drehen {

// Lets one thread wake another that waits on it; stays set until cleared. The descriptor can be
// watched by an event loop.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    void notify();
    void clear();
    // True when notified within the timeout.
    bool wait(std::chrono::milliseconds timeout) const;
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
};

enum class WaitResult {
    Readable,
    Timeout,
    HungUp, // the peer has gone (at once), or the port is not open (after the timeout)
    Interrupted,
};

// DTR and RTS: the box wants them inactive; adapters on USB-CDC send only while DTR is asserted.
enum class ModemLines { Inactive, Asserted };

// A serial line, 8N1 raw without any flow control, with non-blocking I/O. open() and close()
// must not race with other calls; everything else may be used by a receiving thread and a
// sending thread at once.
class SerialPort {
public:
    static constexpr int standardBaud = 19200;

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device at the standard rate, for this program alone; false, and closed, when it
    // is no usable serial line or another program has it (busy()). A line without modem lines
    // (a pseudo-terminal, Bluetooth) opens all the same.
    bool open(const QString& path, ModemLines lines = ModemLines::Inactive);
    // The last open() failed because another program uses the line.
    bool busy() const { return busy_; }
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // 9600, 19200, 38400, 57600 or 115200; the other settings stay.
    bool setBaud(int baud);
    // Waits report input only once this many bytes have arrived (1..255): a receiver that knows
    // how much an item still needs is woken once for it, not once a byte.
    void setMinimumInput(std::size_t bytes);

    void purge();        // both directions
    void discardInput(); // only what has arrived
    int bytesWaiting() const;

    std::optional<std::uint8_t> readByte(std::chrono::milliseconds timeout);
    // Whatever has arrived, without waiting: the count read (0 when nothing is there), or none
    // when the line has failed (hung up, device gone).
    std::optional<std::size_t> readAvailable(std::span<char> buffer);
    // Queues the byte for sending; false when it could not be sent. Never waits for the line to
    // drain: a peer that stops reading must not hold up the caller.
    bool writeByte(std::uint8_t byte);

    WaitResult waitReadable(std::chrono::milliseconds timeout);
    // Ends current and later waits at once, until the port is opened again or the interrupt is
    // taken back.
    void interrupt() { wake_.notify(); }
    void clearInterrupt() { wake_.clear(); }

private:
    bool claim();
    bool configure(ModemLines lines);
    WaitResult pollInput(std::chrono::milliseconds timeout);

    int fd_ = -1;
    std::size_t minimumInput_ = 1;
    bool busy_ = false;
    WakeSignal wake_;
};

} // namespace drehen
