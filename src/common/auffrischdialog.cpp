#include "common/auffrischdialog.h"

#include <QTimer>

namespace drehen {

Auffrischdialog::Auffrischdialog(std::chrono::milliseconds takt, const QString& taktname,
                                 QWidget* parent)
    : QDialog(parent), takt_(new QTimer(this)) {
    takt_->setObjectName(taktname);
    takt_->setInterval(takt);
    connect(takt_, &QTimer::timeout, this, &Auffrischdialog::auffrischen);
}

bool Auffrischdialog::laeuft() const {
    return takt_->isActive();
}

void Auffrischdialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    auffrischen();
    takt_->start();
}

void Auffrischdialog::hideEvent(QHideEvent* event) {
    takt_->stop();
    QDialog::hideEvent(event);
}

} // namespace drehen
