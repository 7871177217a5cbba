#include "app/statusleiste.h"

#include "common/widget_hilfen.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <array>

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

// Date and time in a field whose size follows its font and the shape of its text, not the
// digits: a new time repaints this field alone, where a label would have the whole bar laid out
// and repainted every second.
class Uhrzeitfeld final : public QWidget {
public:
    using QWidget::QWidget;

    QString text() const { return text_; }

    void setText(const QString& text) {
        if (text == text_) {
            return;
        }
        text_ = text;
        if (QString form = ziffernAlsNull(text); form != form_) {
            form_ = std::move(form);
            groesseVergessen();
        }
        update();
    }

    QSize sizeHint() const override {
        if (!groesse_) {
            const QFontMetrics m(font());
            // Advance plus a pixel for the ink a last glyph may put beyond it.
            groesse_ = QSize(m.horizontalAdvance(breitesteForm(m)) + 1, m.height());
        }
        return *groesse_;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange) {
            groesseVergessen();
        }
        QWidget::changeEvent(e);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
    }

private:
    static QString ziffernAlsNull(QString text) {
        for (QChar& c : text) {
            if (c.isDigit()) {
                c = QLatin1Char('0');
            }
        }
        return text;
    }

    // The text's shape with the font's widest digit in every digit's place.
    QString breitesteForm(const QFontMetrics& m) const {
        QChar breiteste = QLatin1Char('0');
        for (char z = '1'; z <= '9'; ++z) {
            if (m.horizontalAdvance(QLatin1Char(z)) > m.horizontalAdvance(breiteste)) {
                breiteste = QLatin1Char(z);
            }
        }
        QString form = form_;
        form.replace(QLatin1Char('0'), breiteste);
        return form;
    }

    void groesseVergessen() {
        groesse_.reset();
        updateGeometry();
    }

    QString text_;
    QString form_;
    mutable std::optional<QSize> groesse_;
};

namespace {

struct Panelart {
    const char* name;
    int dehnung; // share of the width left over; 0: as wide as the text
};

// In the order they stand in the bar.
constexpr std::array<Panelart, 2> panelarten{{
    {"StatusPanel0", 2}, // shares the width with the speed (1) and the lathe numbers (3)
    {"StatusPanel1", 0},
}};

} // namespace

Statusleiste::Statusleiste(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    textfarbe(this, Qt::black);
    meldung_ = new Meldungspanel(this);
    uhr_ = new Uhrzeitfeld(this);
    // The message panel gives way to the date, never the other way round.
    meldung_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    uhr_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    for (std::size_t i = 0; i < panelarten.size(); ++i) {
        QWidget* p = panel(static_cast<int>(i));
        p->setObjectName(QString::fromLatin1(panelarten[i].name));
        addWidget(p, panelarten[i].dehnung);
    }
    // Speed and lathe numbers stand left of the date and share the width with the message, in
    // about the shares their texts need; where the bar is narrow each is drawn smaller, never cut.
    drehzahl_ = new Meldungspanel(this);
    drehzahl_->setObjectName(QStringLiteral("Drehzahl"));
    schnittdaten_ = new Meldungspanel(this);
    schnittdaten_->setObjectName(QStringLiteral("Schnittdaten"));
    insertWidget(1, drehzahl_, 1);
    insertWidget(2, schnittdaten_, 3);
    for (QLabel* l : {static_cast<QLabel*>(drehzahl_), static_cast<QLabel*>(schnittdaten_)}) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->hide();
    }
    // Hidden until a probe reports: the bar stays as it was without one.
    taster_ = new QLabel(this);
    taster_->setObjectName(QStringLiteral("Taster"));
    taster_->hide();
    addPermanentWidget(taster_);
    einheit_ = new QLabel(this);
    einheit_->setObjectName(QStringLiteral("Einheit"));
    einheit_->installEventFilter(this);
    addPermanentWidget(einheit_);
}

void Statusleiste::tasterZeigen(std::optional<bool> beruehrt) {
    if (beruehrt) {
        taster_->setText(*beruehrt ? tr("Taster ●") : tr("Taster ○"));
        taster_->setToolTip(*beruehrt ? tr("Der Taster berührt") : tr("Der Taster ist frei"));
    }
    taster_->setVisible(beruehrt.has_value());
}

void Statusleiste::schnittdatenZeigen(const QString& text) {
    if (schnittdaten_->text() != text) {
        schnittdaten_->setText(text);
    }
    schnittdaten_->setVisible(!text.isEmpty());
}

void Statusleiste::einheitZeigen(const QString& text) {
    if (einheit_->text() != text) {
        einheit_->setText(text);
    }
}

bool Statusleiste::eventFilter(QObject* watched, QEvent* event) {
    if (watched == einheit_ && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT einheitAngetippt();
        return true;
    }
    return QStatusBar::eventFilter(watched, event);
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

QWidget* Statusleiste::panel(int panel) const {
    return panel == Uhrzeit ? static_cast<QWidget*>(uhr_) : meldung_;
}

QString Statusleiste::text(int panel) const {
    return panel == Uhrzeit ? uhr_->text() : meldung_->text();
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
        uhr_->setText(*text);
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

QFont Statusleiste::drehzahlschrift() const {
    return drehzahl_->passendeSchrift();
}

QFont Statusleiste::schnittdatenschrift() const {
    return schnittdaten_->passendeSchrift();
}

} // namespace drehen
