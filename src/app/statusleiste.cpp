#include "app/statusleiste.h"

#include "common/widget_hilfen.h"

#include <QLabel>

namespace drehen {

namespace {
constexpr int panel0Entwurf = 610;
} // namespace

Statusleiste::Statusleiste(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    textfarbe(this, Qt::black);
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    }
    panels_[0]->setFixedWidth(panel0Entwurf);
    addWidget(panels_[0]);
    // The last panel takes the rest of the bar, so date and time are whole at every size.
    panels_[1]->setMinimumWidth(0);
    addWidget(panels_[1], 1);
    drehzahl_ = new QLabel(this);
    drehzahl_->setObjectName(QStringLiteral("Drehzahl"));
    addPermanentWidget(drehzahl_);
    drehzahl_->hide();
}

void Statusleiste::drehzahlZeigen(const QString& text) {
    if (drehzahl_->text() != text) {
        drehzahl_->setText(text);
    }
    drehzahl_->setVisible(!text.isEmpty());
}

void Statusleiste::statusZeigen(const QString& text) {
    panels_[0]->setText(text);
    panels_[0]->repaint();
}

void Statusleiste::uhrzeitZeigen(const QString& text) {
    if (panels_[1]->text() != text) {
        panels_[1]->setText(text);
    }
}

QString Statusleiste::text(int panel) const {
    return panels_[static_cast<std::size_t>(panel)]->text();
}

int Statusleiste::panel0Breite() const {
    return panels_[0]->width();
}

void Statusleiste::layoutAnwenden(QRect ort, int panel0Breite, const QFont& schrift) {
    setGeometry(ort);
    panels_[0]->setFixedWidth(panel0Breite);
    setFont(schrift);
}

} // namespace drehen
