#include "dialogs/parameter_dialog.h"

#include "common/message_service.h"
#include "common/numbers.h"
#include "common/touchanpassung.h"
#include "common/widget_hilfen.h"
#include "common/zahlenblock_anbindung.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>

namespace drehen {

namespace {

constexpr int entwurfBreite = 778;
constexpr int entwurfHoehe = 506;
constexpr QSize unskalierterBildschirm{1024, 768};
constexpr double bezugshoehe = 768.0;

constexpr int boxBreite = 121;
constexpr int boxHoehe = 30;
constexpr int knopfBreite = 121;
constexpr int knopfHoehe = 35;
constexpr int knopfOben = 454;
constexpr int zeilenabstand = 40;
constexpr int labelVersatz = 8; // a label sits a little lower than its box
constexpr int hoechstensZeichen = 9;

constexpr int ueberschriftPixel = 24;
constexpr int labelPixel = 21;
constexpr int boxPixel = 19;
constexpr int knopfPixel = 16;

std::size_t index(Parameterart art) {
    return static_cast<std::size_t>(art);
}
std::size_t index(int kanal) {
    return static_cast<std::size_t>(kanal);
}

// Names and design places of one group of four boxes.
struct Gruppenentwurf {
    const char* ueberschrift;
    const char* titel;
    int titelLinks;
    int titelOben;
    int labelLinks;
    int boxLinks;
    int boxOben; // of the X row; the others follow at the row distance
    const char* entwurfstext;
    std::array<const char*, Parameterkanaele> boxen;
    std::array<const char*, Parameterkanaele> labels;
};

// In the order of Parameterart.
constexpr std::array<Gruppenentwurf, Parameterarten> gruppen{{
    {"UeberschriftRefverschiebung",
     QT_TRANSLATE_NOOP("drehen::TReferenzpunktverschiebungform", "Referenzpunktverschiebung"),
     16,
     16,
     48,
     120,
     64,
     "0",
     {"RefverschiebungX", "Refverschiebungy", "Refverschiebungz", "Refverschiebungb"},
     {"x_ref", "y_ref", "z_ref", "Label7"}},
    {"UeberschriftPeriodenlaenge",
     QT_TRANSLATE_NOOP("drehen::TReferenzpunktverschiebungform", "Periodenlänge "),
     16,
     232,
     48,
     120,
     280,
     "1",
     {"PeriodenlaengeX", "PeriodenlaengeY", "PeriodenlaengeZ", "Periodenlaengeb"},
     {"Label5", "Label3", "Label4", "Label10"}},
    {"UeberschriftNachkommastellen",
     QT_TRANSLATE_NOOP("drehen::TReferenzpunktverschiebungform", "Nachkommastellen "),
     376,
     16,
     400,
     472,
     64,
     "3",
     {"NachkommastelleX", "NachkommastelleY", "NachkommastelleZ", "Nachkommastelleb"},
     {"x_Nachkommastelle", "z_Nachkommastelle", "Label8", "Label9"}},
}};

constexpr std::array<const char*, Parameterkanaele> zeilennamen{"X", "Y", "Z", "B"};

// Smoothing per axis, in the free corner below the decimals: the same design grid.
constexpr int glaettungTitelLinks = 376;
constexpr int glaettungTitelOben = 232;
constexpr int glaettungLinks = 400;
constexpr int glaettungOben = 280;
constexpr std::array<const char*, Achsanzahl> glaettungNamen{"GlaettungX", "GlaettungY",
                                                             "GlaettungZ"};

// The order in which Tab walks through the dialog; the smoothing boxes, added later, last.
constexpr std::array<const char*, 17> tabReihenfolge{
    "RefverschiebungX", "Refverschiebungy", "Refverschiebungz", "Speichern",
    "Abbrechen",        "PeriodenlaengeZ",  "PeriodenlaengeY",  "PeriodenlaengeX",
    "NachkommastelleX", "NachkommastelleY", "NachkommastelleZ", "Refverschiebungb",
    "Nachkommastelleb", "Periodenlaengeb",  "GlaettungX",       "GlaettungY",
    "GlaettungZ"};

// Where the box texts live in the working store and among the last accepted texts.
constexpr std::array<std::array<QString, Parameterkanaele> Parametertexte::*, Parameterarten>
    arbeitstexte{&Parametertexte::Refverschiebung, &Parametertexte::Periodenlaenge,
                 &Parametertexte::Nachkommastellen};
constexpr std::array<QString Achsparameter::*, Parameterarten> letzteTexte{
    &Achsparameter::RefverschiebungText, &Achsparameter::PeriodenlaengeText,
    &Achsparameter::NachkommastellenText};

// Also the order in which "&Abbrechen" restores.
constexpr std::array<Parameterart, Parameterarten> alleArten{
    Parameterart::Refverschiebung, Parameterart::Periodenlaenge, Parameterart::Nachkommastellen};

} // namespace

double skalierungsfaktor(QSize bildschirm) {
    if (bildschirm == unskalierterBildschirm || bildschirm.height() <= 0) {
        return 1.0;
    }
    return bildschirm.height() / bezugshoehe;
}

TReferenzpunktverschiebungform::TReferenzpunktverschiebungform(ParameterdialogDienste dienste,
                                                               QWidget* parent)
    : QWidget(parent), d_(std::move(dienste)) {
    setObjectName(QStringLiteral("TReferenzpunktverschiebungform"));
    setWindowTitle(tr("Referenzpunktverschiebung"));
    // Hiding it must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        faktor_ = skalierungsfaktor(bildschirm->geometry().size());
    }
    resize(px(entwurfBreite), px(entwurfHoehe));
    setWindowState(Qt::WindowMaximized);

    for (Parameterart art : alleArten) {
        gruppeAnlegen(art);
    }
    glaettungAnlegen();
    knoepfeAnlegen();
    tabReihenfolgeSetzen();
    letzteTexteUebernehmen();
}

void TReferenzpunktverschiebungform::gruppeAnlegen(Parameterart art) {
    const Gruppenentwurf& e = gruppen[index(art)];
    auto* titel = new QLabel(tr(e.titel), this);
    titel->setObjectName(QString::fromLatin1(e.ueberschrift));
    titel->setFont(schrift(ueberschriftPixel));
    titel->move(px(e.titelLinks), px(e.titelOben));
    titel->adjustSize();

    for (int k = 0; k < Parameterkanaele; ++k) {
        const int oben = e.boxOben + k * zeilenabstand;
        auto* label = new QLabel(QString::fromLatin1(zeilennamen[index(k)]), this);
        label->setObjectName(QString::fromLatin1(e.labels[index(k)]));
        label->setFont(schrift(labelPixel));
        label->move(px(e.labelLinks), px(oben + labelVersatz));
        label->adjustSize();
        zeilenlabels_[index(art)][index(k)] = label;

        auto* feld = new Eingabefeld(
            [this, art, k](Qt::FocusReason grund) { boxVerlassen(art, k, grund); }, this);
        feld->setObjectName(QString::fromLatin1(e.boxen[index(k)]));
        feld->setFont(schrift(boxPixel));
        feld->setGeometry(ort(e.boxLinks, oben, boxBreite, boxHoehe));
        feld->setMaxLength(hoechstensZeichen);
        alsZahlenfeld(*feld);
        boxen_[index(art)][index(k)] = feld;
        connect(feld, &QLineEdit::textChanged, this, [this, art, k](const QString& neu) {
            (d_.texte.*arbeitstexte[index(art)])[index(k)] = neu;
        });
        textSetzen(art, k, QString::fromLatin1(e.entwurfstext));
    }
}

void TReferenzpunktverschiebungform::glaettungAnlegen() {
    auto* titel = new QLabel(tr("Glättung"), this);
    titel->setObjectName(QStringLiteral("UeberschriftGlaettung"));
    titel->setFont(schrift(ueberschriftPixel));
    titel->move(px(glaettungTitelLinks), px(glaettungTitelOben));
    titel->adjustSize();
    titel->setToolTip(tr("Beruhigt Skalen, deren Anzeige in Ruhe um ein, zwei Schritte springt"));
    for (int a = 0; a < Achsanzahl; ++a) {
        const auto i = index(a);
        auto* box = new QCheckBox(QString::fromLatin1(zeilennamen[i]), this);
        box->setObjectName(QString::fromLatin1(glaettungNamen[i]));
        box->setFont(schrift(labelPixel));
        // As wide as its name: only the box and its text take a click.
        box->move(px(glaettungLinks), px(glaettungOben + a * zeilenabstand));
        box->adjustSize();
        connect(box, &QCheckBox::toggled, this,
                [this, i](bool an) { d_.zustand.Glaettung[i] = an; });
        glaettung_[i] = box;
    }
}

void TReferenzpunktverschiebungform::glaettungSetzen(int achse, bool an) {
    const auto i = index(achse);
    glaettung_.at(i)->setChecked(an);
    d_.zustand.Glaettung[i] = an;
    letzteGlaettung_[i] = an;
}

bool TReferenzpunktverschiebungform::glaettung(int achse) const {
    return glaettung_.at(index(achse))->isChecked();
}

bool TReferenzpunktverschiebungform::periodenlaengeUebernehmen(int kanal, const QString& text) {
    QLineEdit* feld = box(Parameterart::Periodenlaenge, kanal);
    if (!feld->isEnabled()) {
        d_.meldungen.show(meldung::fehler(
            tr("Dieses Gerät liefert fertige Längen: seine Periodenlänge ist fest.")));
        return false;
    }
    const QString vorher = feld->text();
    textSetzen(Parameterart::Periodenlaenge, kanal, text);
    if (!exitAusfuehren(Parameterart::Periodenlaenge, kanal)) {
        // The box and the value in force as they were; their message came when they were typed.
        textSetzen(Parameterart::Periodenlaenge, kanal, vorher);
        periodenlaengePruefen(d_.zustand, vorher, kanal, systemDecimalSeparator());
        return false;
    }
    d_.zustand.Achsparameter[index(kanal)].PeriodenlaengeText = feld->text();
    return true;
}

void TReferenzpunktverschiebungform::knoepfeAnlegen() {
    struct Knopf {
        QPushButton*& knopf;
        const char* name;
        const char* text;
        int links;
        std::function<void()> aktion;
    };
    // A click that took the focus from a box whose check failed must not save that box's text.
    const std::array<Knopf, 2> knoepfe{{
        {Speichern, "Speichern",
         QT_TRANSLATE_NOOP("drehen::TReferenzpunktverschiebungform", "&Speichern"), 232,
         [this] {
             if (!std::exchange(verlassenAbgelehnt_, false)) {
                 SpeichernClick();
             }
         }},
        {Abbrechen, "Abbrechen",
         QT_TRANSLATE_NOOP("drehen::TReferenzpunktverschiebungform", "&Abbrechen"), 392,
         [this] { abbrechenClick(); }},
    }};
    for (const Knopf& k : knoepfe) {
        k.knopf = new QPushButton(tr(k.text), this);
        k.knopf->setObjectName(QString::fromLatin1(k.name));
        k.knopf->setFont(schrift(knopfPixel));
        k.knopf->setGeometry(ort(k.links, knopfOben, knopfBreite, knopfHoehe));
        alsLeistenknopf(*k.knopf);
        connect(k.knopf, &QPushButton::clicked, this, k.aktion);
    }
}

void TReferenzpunktverschiebungform::tabReihenfolgeSetzen() {
    for (std::size_t i = 1; i < tabReihenfolge.size(); ++i) {
        setTabOrder(findChild<QWidget*>(QString::fromLatin1(tabReihenfolge[i - 1])),
                    findChild<QWidget*>(QString::fromLatin1(tabReihenfolge[i])));
    }
}

void TReferenzpunktverschiebungform::RefverschiebungExit(int kanal) {
    exitAusfuehren(Parameterart::Refverschiebung, kanal);
}

void TReferenzpunktverschiebungform::PeriodenlaengeExit(int kanal) {
    exitAusfuehren(Parameterart::Periodenlaenge, kanal);
}

void TReferenzpunktverschiebungform::NachkommastelleExit(int kanal) {
    exitAusfuehren(Parameterart::Nachkommastellen, kanal);
}

bool TReferenzpunktverschiebungform::exitAusfuehren(Parameterart art, int kanal) {
    // Our own message box and the focus we put back must not count as leaving another box.
    const QScopedValueRollback sperre(pruefungLaeuft_, true);
    QLineEdit* feld = box(art, kanal);
    const std::vector<QString> meldungen =
        parameterPruefen(art, d_.zustand, feld->text(), kanal, systemDecimalSeparator());
    for (const QString& text : meldungen) {
        d_.meldungen.show(meldung::fehler(text));
    }
    if (meldungen.empty()) {
        return true;
    }
    feld->setFocus(Qt::OtherFocusReason);
    return false;
}

void TReferenzpunktverschiebungform::boxVerlassen(Parameterart art, int kanal,
                                                  Qt::FocusReason grund) {
    // Switching to another window, a message box included, leaves the dialog, not the box; and
    // a box that is being disabled was not left by the user.
    const bool fensterWechsel =
        grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason;
    if (fensterWechsel || pruefungLaeuft_ || !box(art, kanal)->isEnabled()) {
        return;
    }
    verlassenAbgelehnt_ = !exitAusfuehren(art, kanal);
}

void TReferenzpunktverschiebungform::textSetzen(Parameterart art, int kanal, const QString& text) {
    QLineEdit* feld = box(art, kanal);
    feld->setText(text);
    // setText cuts to the box's length and signals only a change: store what the box holds.
    (d_.texte.*arbeitstexte[index(art)])[index(kanal)] = feld->text();
}

QString TReferenzpunktverschiebungform::text(Parameterart art, int kanal) const {
    return box(art, kanal)->text();
}

void TReferenzpunktverschiebungform::letzteTexteUebernehmen() {
    for (Parameterart art : alleArten) {
        for (int k = 0; k < Parameterkanaele; ++k) {
            d_.zustand.Achsparameter[index(k)].*letzteTexte[index(art)] = text(art, k);
        }
    }
    for (std::size_t a = 0; a < glaettung_.size(); ++a) {
        letzteGlaettung_[a] = glaettung_[a]->isChecked();
    }
}

void TReferenzpunktverschiebungform::achsnameSetzen(int achse, const QString& name) {
    // Only X, Y and Z have names; B keeps its letter.
    if (achse < 0 || achse >= Achsanzahl) {
        return;
    }
    for (const auto& zeile : zeilenlabels_) {
        QLabel* label = zeile[index(achse)];
        label->setText(name);
        label->adjustSize();
    }
    glaettung_[index(achse)]->setText(name);
    glaettung_[index(achse)]->adjustSize();
}

void TReferenzpunktverschiebungform::periodenlaengenSperren() {
    for (int k = 0; k < Parameterkanaele; ++k) {
        box(Parameterart::Periodenlaenge, k)->setEnabled(false);
        zeilenlabels_[index(Parameterart::Periodenlaenge)][index(k)]->setEnabled(false);
    }
}

void TReferenzpunktverschiebungform::SpeichernClick() {
    bAchseNachOben();
    schliessen();
    letzteTexteUebernehmen();
    if (d_.speichernUndLaden) {
        d_.speichernUndLaden();
    }
}

void TReferenzpunktverschiebungform::abbrechenClick() {
    bAchseNachOben();
    for (Parameterart art : alleArten) {
        letzteTexteZurueck(art);
    }
    for (int a = 0; a < Achsanzahl; ++a) {
        glaettungSetzen(a, letzteGlaettung_[index(a)]);
    }
    schliessen();
}

void TReferenzpunktverschiebungform::letzteTexteZurueck(Parameterart art) {
    for (int k = 0; k < Parameterkanaele; ++k) {
        textSetzen(art, k, d_.zustand.Achsparameter[index(k)].*letzteTexte[index(art)]);
    }
    for (int k = 0; k < Parameterkanaele; ++k) {
        exitAusfuehren(art, k);
    }
}

void TReferenzpunktverschiebungform::bAchseNachOben() {
    if (d_.bAchseOben) {
        d_.bAchseOben(true);
    }
}

void TReferenzpunktverschiebungform::schliessen() {
    hide();
    if (d_.hauptfensterNachVorn) {
        d_.hauptfensterNachVorn();
    }
}

QLineEdit* TReferenzpunktverschiebungform::box(Parameterart art, int kanal) const {
    return boxen_[index(art)].at(index(kanal));
}

int TReferenzpunktverschiebungform::px(int entwurf) const {
    return static_cast<int>(std::lround(entwurf * faktor_));
}

QRect TReferenzpunktverschiebungform::ort(int links, int oben, int breite, int hoehe) const {
    return {px(links), px(oben), px(breite), px(hoehe)};
}

QFont TReferenzpunktverschiebungform::schrift(int pixel) const {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, px(pixel)));
    f.setBold(true);
    return f;
}

} // namespace drehen
