#include "platform/system_signals.h"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace drehen {

namespace {

std::array<int, 2> signalPipe{-1, -1};

extern "C" void signalHandler(int) {
    const char byte = 1;
    // Nothing else is async-signal-safe enough to do here.
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

void handlerSetzen(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

SystemSignals::SystemSignals(std::function<void()> beenden, QObject* parent)
    : QObject(parent), beenden_(std::move(beenden)) {
    if (signalPipe[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe.data()) != 0) {
        return;
    }
    ::fcntl(signalPipe[0], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SystemSignals::signalEingetroffen);
    handlerSetzen(signalHandler);
}

SystemSignals::~SystemSignals() {
    if (notifier_ != nullptr) {
        handlerSetzen(SIG_DFL);
    }
}

void SystemSignals::signalEingetroffen() {
    char puffer[16];
    [[maybe_unused]] const auto gelesen = ::read(signalPipe[1], puffer, sizeof puffer);
    if (beenden_) {
        beenden_();
    }
}

} // namespace drehen
