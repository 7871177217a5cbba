#include "app/statusleiste.h"

#include "common/widget_hilfen.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace drehen {

// A label that fits its one line into its width by a smaller font instead of cutting it.
class Meldungspanel final : public QLabel {
public:
    using QLabel::QLabel;

    QFont passendeSchrift() const {
        const QString t = text();
        const int breite = contentsRect().width() - 2 * rand;
        if (t == gemessen_.text && breite == gemessen_.breite && font() == gemessen_.basis) {
            return gemessen_.schrift;
        }
        QFont f = font();
        int groesse = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
        // Advance plus a pixel for the ink a last glyph may put beyond it.
        while (groesse > 1 && QFontMetrics(f).horizontalAdvance(t) + 1 > breite) {
            f.setPixelSize(--groesse);
        }
        gemessen_ = {t, breite, font(), f};
        return f;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(passendeSchrift());
        p.setPen(palette().color(foregroundRole()));
        p.drawText(contentsRect().adjusted(rand, 0, -rand, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }

private:
    static constexpr int rand = 2;
    struct Messung {
        QString text;
        int breite = -1;
        QFont basis;
        QFont schrift;
    };
    mutable Messung gemessen_;
};

namespace {

struct Panelart {
    const char* name;
    int dehnung; // share of the width left over; 0: as wide as the text
};

// In the order they stand in the bar.
constexpr std::array<Panelart, 2> panelarten{{
    {"StatusPanel0", 1},
    {"StatusPanel1", 0},
}};

} // namespace

Statusleiste::Statusleiste(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    textfarbe(this, Qt::black);
    meldung_ = new Meldungspanel(this);
    panels_[Meldung] = meldung_;
    panels_[Uhrzeit] = new QLabel(this);
    // The message panel gives way to the date, never the other way round.
    meldung_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    panels_[Uhrzeit]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i]->setObjectName(QString::fromLatin1(panelarten[i].name));
        addWidget(panels_[i], panelarten[i].dehnung);
    }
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

Statusleiste::~Statusleiste() = default;

void Statusleiste::statusZeigen(const QString& text) {
    meldung_->setText(text);
    // The whole text also where it had to be drawn small.
    meldung_->setToolTip(text);
    meldung_->repaint();
}

QString Statusleiste::text(int panel) const {
    return panels_[static_cast<std::size_t>(panel)]->text();
}

void Statusleiste::uhrStarten(const Clock& uhr) {
    takt_.emplace(uhr);
    if (uhrTimer_ == nullptr) {
        uhrTimer_ = new QTimer(this);
        uhrTimer_->setObjectName(QStringLiteral("Uhr"));
        uhrTimer_->setSingleShot(true);
        connect(uhrTimer_, &QTimer::timeout, this, &Statusleiste::uhrTakt);
    }
    uhrTakt();
}

void Statusleiste::uhrTakt() {
    if (auto text = takt_->neuerText()) {
        panels_[Uhrzeit]->setText(*text);
    }
    uhrTimer_->start(takt_->msBisZurNaechstenPruefung());
}

void Statusleiste::layoutAnwenden(QRect ort, const QFont& schrift) {
    setGeometry(ort);
    setFont(schrift);
}

QFont Statusleiste::meldungsschrift() const {
    return meldung_->passendeSchrift();
}

} // namespace drehen
