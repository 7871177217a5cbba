#include "common/zahlenblock.h"

#include "common/message_service.h"
#include "common/numbers.h"
#include "common/widget_hilfen.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace drehen {

namespace {

constexpr int tastenbreite = 72;
constexpr int tastenPixel = 22;
constexpr int ausdruckPixel = 30;
constexpr int ergebnisPixel = 20;

// A key whose caption gets a smaller font when it is longer than the key, never cut.
class Taste final : public QPushButton {
public:
    Taste(const QString& text, QWidget* parent) : QPushButton(text, parent) {
        setFont(arial(tastenPixel, true));
        setMinimumSize(tastenbreite, Zahlenblock::mindestTastenhoehe);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setFocusPolicy(Qt::NoFocus); // the pad's keys never take the focus from the line
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QPushButton::resizeEvent(event);
        einpassen();
    }

private:
    void einpassen() {
        constexpr int rand = 8;
        int pixel = tastenPixel;
        QFont f = arial(pixel, true);
        while (pixel > 8 && QFontMetrics(f).horizontalAdvance(text()) > width() - 2 * rand) {
            f = arial(--pixel, true);
        }
        setFont(f);
    }
};

} // namespace

struct Zahlenblock::Tastenentwurf {
    const char* name;
    const char16_t* text; // empty: the decimal separator
    int zeile;
    int spalte;
    int spalten;
    Tastenart art;
    int wert; // the digit
    QChar zeichen;
};

const std::vector<Zahlenblock::Tastenentwurf>& Zahlenblock::tastenentwurf() {
    using A = Tastenart;
    static const std::vector<Tastenentwurf> t{
        {"Taste7", u"7", 0, 0, 1, A::Ziffer, 7, {}},
        {"Taste8", u"8", 0, 1, 1, A::Ziffer, 8, {}},
        {"Taste9", u"9", 0, 2, 1, A::Ziffer, 9, {}},
        {"TasteDurch", u"\u00F7", 0, 3, 1, A::Rechenzeichen, 0, durchZeichen},
        {"TasteZurueck", u"\u232B", 0, 4, 1, A::Zurueck, 0, {}},
        {"Taste4", u"4", 1, 0, 1, A::Ziffer, 4, {}},
        {"Taste5", u"5", 1, 1, 1, A::Ziffer, 5, {}},
        {"Taste6", u"6", 1, 2, 1, A::Ziffer, 6, {}},
        {"TasteMal", u"\u00D7", 1, 3, 1, A::Rechenzeichen, 0, malZeichen},
        {"TasteC", u"C", 1, 4, 1, A::Loeschen, 0, {}},
        {"Taste1", u"1", 2, 0, 1, A::Ziffer, 1, {}},
        {"Taste2", u"2", 2, 1, 1, A::Ziffer, 2, {}},
        {"Taste3", u"3", 2, 2, 1, A::Ziffer, 3, {}},
        {"TasteMinus", u"\u2212", 2, 3, 1, A::Rechenzeichen, 0, minusZeichen},
        {"TasteHalb", u"\u00BD", 2, 4, 1, A::Halb, 0, {}},
        {"TasteVorzeichen", u"\u00B1", 3, 0, 1, A::Vorzeichen, 0, {}},
        {"Taste0", u"0", 3, 1, 1, A::Ziffer, 0, {}},
        {"TasteTrenner", u"", 3, 2, 1, A::Trenner, 0, {}},
        {"TastePlus", u"+", 3, 3, 1, A::Rechenzeichen, 0, plusZeichen},
        {"TasteAchswert", u"Achswert", 3, 4, 1, A::Achswert, 0, {}},
        {"TasteGleich", u"=", 4, 0, 1, A::Gleich, 0, {}},
        {"Abbrechen", u"Abbrechen", 4, 1, 2, A::Abbrechen, 0, {}},
        {"Uebernehmen", u"Übernehmen", 4, 3, 2, A::Uebernehmen, 0, {}},
    };
    return t;
}

Zahlenblock::Zahlenblock(MessageService& meldungen, QWidget* parent)
    : QDialog(parent), meldungen_(meldungen), zeile_(systemDecimalSeparator()) {
    setObjectName(QStringLiteral("Zahlenblock"));
    setWindowTitle(tr("Zahl eingeben"));
    setModal(true);
    anlegen();
}

void Zahlenblock::anlegen() {
    auto* spalte = new QVBoxLayout(this);
    frageText_ = new QLabel(this);
    frageText_->setObjectName(QStringLiteral("Frage"));
    frageText_->setFont(arial(ergebnisPixel, true));
    frageText_->setWordWrap(true);
    ausdruck_ = new QLabel(this);
    ausdruck_->setObjectName(QStringLiteral("Ausdruck"));
    ausdruck_->setFont(arial(ausdruckPixel, true));
    ausdruck_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ausdruck_->setFrameShape(QFrame::Panel);
    ausdruck_->setFrameShadow(QFrame::Sunken);
    ausdruck_->setMinimumHeight(Zahlenblock::mindestTastenhoehe);
    // A long line gets a smaller font, it does not widen the pad.
    ausdruck_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    ergebnis_ = new QLabel(this);
    ergebnis_->setObjectName(QStringLiteral("Ergebnis"));
    ergebnis_->setFont(arial(ergebnisPixel, false));
    ergebnis_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spalte->addWidget(frageText_);
    spalte->addWidget(ausdruck_);
    spalte->addWidget(ergebnis_);

    auto* gitter = new QGridLayout;
    for (const Tastenentwurf& t : tastenentwurf()) {
        const QString text = t.art == Tastenart::Trenner       ? QString(systemDecimalSeparator())
                             : t.art == Tastenart::Achswert    ? tr("Achswert")
                             : t.art == Tastenart::Abbrechen   ? tr("Abbrechen")
                             : t.art == Tastenart::Uebernehmen ? tr("Übernehmen")
                                                               : QString::fromUtf16(t.text);
        auto* knopf = new Taste(text, this);
        knopf->setObjectName(QString::fromLatin1(t.name));
        gitter->addWidget(knopf, t.zeile, t.spalte, 1, t.spalten);
        connect(knopf, &QPushButton::clicked, this, [this, &t] { gedrueckt(t); });
        if (t.art == Tastenart::Halb || t.art == Tastenart::Achswert) {
            achstasten_.push_back(knopf);
        }
    }
    spalte->addLayout(gitter);
}

QPushButton* Zahlenblock::taste(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

void Zahlenblock::fragen(Zahlenfrage frage) {
    frage_ = std::move(frage);
    zeile_ = Rechenzeile(systemDecimalSeparator(), frage_.anfang);
    frageText_->setText(frage_.frage);
    for (QPushButton* k : achstasten_) {
        k->setVisible(static_cast<bool>(frage_.achswert));
    }
    zeigen();
    adjustSize();
    platzieren();
    open();
    raise();
    activateWindow();
}

// Over the window that asks, and whole on its screen.
void Zahlenblock::platzieren() {
    const QWidget* fenster = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QScreen* bildschirm =
        fenster != nullptr ? fenster->screen() : QGuiApplication::primaryScreen();
    if (bildschirm == nullptr) {
        return;
    }
    const QRect frei = bildschirm->availableGeometry();
    QRect ort(QPoint(), size().boundedTo(frei.size()));
    ort.moveCenter(fenster != nullptr ? fenster->frameGeometry().center() : frei.center());
    ort.moveLeft(std::clamp(ort.left(), frei.left(), frei.right() - ort.width() + 1));
    ort.moveTop(std::clamp(ort.top(), frei.top(), frei.bottom() - ort.height() + 1));
    setGeometry(ort);
}

void Zahlenblock::gedrueckt(const Tastenentwurf& t) {
    switch (t.art) {
    case Tastenart::Ziffer:
        zeile_.ziffer(t.wert);
        break;
    case Tastenart::Trenner:
        zeile_.trenner();
        break;
    case Tastenart::Vorzeichen:
        zeile_.vorzeichen();
        break;
    case Tastenart::Rechenzeichen:
        zeile_.rechenzeichen(t.zeichen);
        break;
    case Tastenart::Zurueck:
        zeile_.zurueck();
        break;
    case Tastenart::Loeschen:
        zeile_.loeschen();
        break;
    case Tastenart::Gleich:
        zeile_.gleich();
        break;
    case Tastenart::Halb:
        zeile_.halbieren();
        break;
    case Tastenart::Achswert:
        if (const QString wert = frage_.achswert ? frage_.achswert() : QString(); !wert.isEmpty()) {
            zeile_.zahlEinsetzen(wert);
        }
        break;
    case Tastenart::Abbrechen:
        reject();
        return;
    case Tastenart::Uebernehmen:
        uebernehmen();
        return;
    }
    zeigen();
}

void Zahlenblock::uebernehmen() {
    const auto text = zeile_.uebernahmetext();
    if (!text) {
        meldungen_.show(meldung::fehler(tr("Keine Zahl bitte neu eingeben !")));
        return;
    }
    if (!frage_.uebernehmen || frage_.uebernehmen(*text)) {
        accept();
    }
}

void Zahlenblock::zeigen() {
    ausdruck_->setText(zeile_.text());
    int pixel = ausdruckPixel;
    const int platz = ausdruck_->contentsRect().width() - 8;
    while (pixel > 8 && platz > 0 &&
           QFontMetrics(arial(pixel, true)).horizontalAdvance(zeile_.text()) > platz) {
        --pixel;
    }
    ausdruck_->setFont(arial(pixel, true));
    const QString ergebnis = zeile_.ergebnistext();
    ergebnis_->setText(ergebnis.isEmpty() ? QString() : QStringLiteral("= ") + ergebnis);
}

} // namespace drehen
