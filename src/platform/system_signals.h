#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace drehen {

// Turns SIGTERM and SIGINT into a call on the thread that owns this object, where anything may
// be done; the signal handler itself only writes one byte into a pipe.
class SystemSignals final : public QObject {
    Q_OBJECT
public:
    explicit SystemSignals(std::function<void()> beenden, QObject* parent = nullptr);
    ~SystemSignals() override;

private:
    void signalEingetroffen();

    std::function<void()> beenden_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace drehen
