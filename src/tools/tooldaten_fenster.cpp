#include "tools/tooldaten_fenster.h"

#include "common/laengentext.h"
#include "common/message_service.h"
#include "common/numbers.h"
#include "common/touchanpassung.h"
#include "common/widget_hilfen.h"
#include "common/zahlenbox.h"
#include "tools/werkzeugauswahl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace drehen {

namespace {

// The design layout at 778 x 521; the layout scaling works from these numbers.
namespace entwurf {

constexpr int breite = 778;
constexpr int hoehe = 521;

using Beschriftung = Tabelleneditor::Beschriftung;

constexpr std::array<Beschriftung, 7> kopf{{
    {"Laenge", QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Länge"), {81, 2, 93, 27}},
    {"TDurchmesser", "Ø", {199, 2, 93, 27}},
    {"fein", QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Feinkorrektur"), {377, 2, 210, 27}},
    {"Labelmm1", QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "mm"), {81, 30, 93, 27}},
    {"Labelmm2", QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "mm"), {199, 30, 93, 27}},
    {"LabelLmm", QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "L mm"), {377, 30, 92, 27}},
    {"LabelDurschmesser_mm",
     QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Ø mm"),
     {495, 30, 92, 27}},
}};

// The unit headings (kopf from index 3 on) while the boxes show Zoll.
constexpr std::size_t ersteEinheit = 3;
constexpr std::array<const char*, 4> kopfZoll{
    QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Zoll"),
    QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Zoll"),
    QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "L Zoll"),
    QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Ø Zoll"),
};

constexpr std::array<QRect, Werkzeuganzahl> zeilenlabels{{
    {20, 65, 28, 27},
    {20, 110, 28, 27},
    {20, 155, 28, 27},
    {20, 199, 28, 27},
    {20, 245, 28, 27},
    {20, 289, 28, 27},
    {20, 335, 28, 27},
    {20, 379, 28, 27},
    {20, 425, 28, 27},
    {9, 469, 41, 27},
}};

constexpr std::array<int, Werkzeuganzahl> panelOben{59,  103, 149, 193, 239,
                                                    283, 329, 373, 418, 463};
constexpr int panelLinks = 69;
constexpr int panelBreite = 533;
constexpr int panelHoehe = 30;

// The four boxes of a row, in the order of Werkzeugfeld; tool 1's diameter box is "T1d".
struct Spalte {
    const char* endung;
    const char* endungT1;
    int links;
    int breite;
};

constexpr std::array<Spalte, Werkzeugfelder> spalten{{
    {"L", "L", 12, 93},
    {"D", "d", 130, 93},
    {"LK", "LK", 308, 92},
    {"Dk", "Dk", 426, 92},
}};
constexpr int boxOben = 2;
constexpr int boxHoehe = 25;

constexpr QRect memo{617, 57, 136, 152};

constexpr std::array<Beschriftung, 3> knoepfe{{
    {"Speichern_Tooldaten",
     QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "&Speichern"),
     {617, 246, 136, 31}},
    {"toeffnen", QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "&Öffnen"), {617, 295, 136, 31}},
    {"Abbrechen_tooldaten",
     QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "&Zurück"),
     {617, 345, 136, 30}},
}};

constexpr int beschriftungPixel = 23;
constexpr int boxPixel = 18;
constexpr int knopfPixel = 18;
constexpr int memoPixel = 23;
constexpr int memo10Pixel = 18;

} // namespace entwurf

// Rows in the order Tab visits them, as the machinists know it.
constexpr std::array<int, Werkzeuganzahl> tabfolge{0, 3, 6, 7, 8, 2, 1, 4, 5, 9};

// Open writes the boxes in this order, so the changed flag follows the same path as typing.
constexpr std::array<Werkzeugfeld, Werkzeugfelder> oeffnenFolge{
    Werkzeugfeld::Durchmesser, Werkzeugfeld::DurchmesserFein, Werkzeugfeld::Laenge,
    Werkzeugfeld::LaengeFein};

constexpr qsizetype tippGrenze = 8;
const QString dateiendung = QStringLiteral("tol");

} // namespace

TTooldaten::TTooldaten(Messzustand& zustand, MessageService& meldungen, QString programmverzeichnis,
                       EditorRueckrufe rueckrufe)
    : Tabelleneditor(zustand, meldungen, std::move(programmverzeichnis), std::move(rueckrufe),
                     {toolKennung, &Messzustand::TooldatenGeaendert}) {
    setObjectName(QStringLiteral("TTooldaten"));
    setWindowTitle(tr("Tooldaten"));
    resize(entwurf::breite, entwurf::hoehe);
    setWindowState(Qt::WindowMaximized);

    kopfAnlegen();
    for (int zeile = 0; zeile < Werkzeuganzahl; ++zeile) {
        zeileAnlegen(zeile);
    }
    memosAnlegen();
    knoepfeAnlegen();
    tabReihenfolgeSetzen();
    zeileBetreten(0);
    referenz_ = {{entwurf::breite, entwurf::hoehe},
                 zeilenlabels_[0]->size(),
                 koepfe_[0]->height(),
                 memos_[0]->size(),
                 memos_[0]->font().pixelSize(),
                 Speichern_Tooldaten->height()};
}

void TTooldaten::FormResize() {
    Tooldateneingaben e;
    e.client = size();
    e.referenz = referenz_;
    e.knopfText = Speichern_Tooldaten->text();
    e.kopfText = koepfe_[0]->text();
    const Tooldatenlayout l = tooldatenLayout(e, messung_);
    for (std::size_t z = 0; z < zeilenlabels_.size(); ++z) {
        zeilenlabels_[z]->setFont(QtTextMeasure::font(e.zeilenlabelSchrift, l.zeilenlabelGroesse));
        zeilenlabels_[z]->setGeometry(l.zeilenlabel[z]);
        panels_[z]->setGeometry(l.panel[z]);
        panels_[z]->setFont(QtTextMeasure::font(e.kopfSchrift, l.kopfGroesse));
        for (std::size_t s = 0; s < boxen_[z].size(); ++s) {
            boxen_[z][s]->setGeometry(l.box[s]);
            boxen_[z][s]->setFont(QtTextMeasure::font(e.boxSchrift, l.boxGroesse));
        }
        memos_[z]->setGeometry(l.memo);
        memos_[z]->setFont(arial(l.memoSchrift, false));
    }
    for (std::size_t k = 0; k < koepfe_.size(); ++k) {
        koepfe_[k]->setGeometry(l.kopf[k]);
        koepfe_[k]->setFont(QtTextMeasure::font(e.kopfSchrift, l.kopfGroesse));
    }
    const std::array<QPushButton*, Tooldatenknoepfe> knoepfe{Speichern_Tooldaten, toeffnen,
                                                             Abbrechen_tooldaten};
    for (std::size_t k = 0; k < knoepfe.size(); ++k) {
        knoepfe[k]->setGeometry(l.knopf[k]);
        knoepfe[k]->setFont(QtTextMeasure::font(e.knopfSchrift, l.knopfGroesse));
    }
}

TTooldaten::~TTooldaten() = default;

void TTooldaten::werkzeugspalteAnschliessen(const Nummernspalte& spalte) {
    auswahl_ = new Werkzeugauswahl(spalte, *this, zustand_, meldungen_);
}

Nummernauswahl* TTooldaten::auswahl() const {
    return auswahl_;
}

void TTooldaten::kopfAnlegen() {
    for (std::size_t i = 0; i < entwurf::kopf.size(); ++i) {
        koepfe_[i] = Tabelleneditor::kopfAnlegen(entwurf::kopf[i], entwurf::beschriftungPixel);
    }
}

void TTooldaten::zeileAnlegen(int zeile) {
    const auto z = static_cast<std::size_t>(zeile);
    const QString nummer = QString::number(zeile + 1);
    const QString tn = QStringLiteral("T") + nummer;

    auto* label = zeilenlabels_[z] = new QLabel(tn, this);
    label->setObjectName(tn);
    label->setGeometry(entwurf::zeilenlabels[z]);
    label->setFont(arial(entwurf::beschriftungPixel, true));
    textfarbe(label, Qt::black);

    auto* panel = new QLabel(tn, this);
    panel->setObjectName(QStringLiteral("PanelT") + nummer);
    panel->setGeometry(entwurf::panelLinks, entwurf::panelOben[z], entwurf::panelBreite,
                       entwurf::panelHoehe);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setFont(arial(entwurf::beschriftungPixel, true));
    textfarbe(panel, Qt::black);
    panels_[z] = panel;

    const auto ersteBox = [this](int r) { focusvergabe({r, Werkzeugfeld::Laenge}); };
    for (Werkzeugfeld feld : alleWerkzeugfelder) {
        const auto& s = entwurf::spalten[static_cast<std::size_t>(feld)];
        auto* box = boxAnlegen(
            panel, zeile, tippGrenze, entwurf::boxPixel,
            [this, zeile, ersteBox](int taste) { return zeilenTaste(zeile, taste, ersteBox); });
        box->setObjectName(tn + QString::fromLatin1(zeile == 0 ? s.endungT1 : s.endung));
        box->setGeometry(s.links, entwurf::boxOben, s.breite, entwurf::boxHoehe);
        boxen_[z][static_cast<std::size_t>(feld)] = box;
    }
}

void TTooldaten::memosAnlegen() {
    for (int zeile = 0; zeile < Werkzeuganzahl; ++zeile) {
        const QString nummer = QString::number(zeile + 1);
        auto* memo = new QPlainTextEdit(QStringLiteral("T") + nummer, this);
        memo->setObjectName(QStringLiteral("Memot") + nummer);
        memo->setGeometry(entwurf::memo);
        const bool letztes = zeile == Werkzeuganzahl - 1;
        memo->setFont(arial(letztes ? entwurf::memo10Pixel : entwurf::memoPixel, false));
        textfarbe(memo, Qt::black);
        memos_[static_cast<std::size_t>(zeile)] = memo;
    }
    // The main window's memo view follows memo 10 at once, the others when the take-over runs.
    connect(memos_.back(), &QPlainTextEdit::textChanged, this,
            [this] { uebernehmen(Uebernahme::NachNummer); });
}

void TTooldaten::knoepfeAnlegen() {
    const std::array<std::pair<QPushButton**, void (TTooldaten::*)()>, 3> ziele{{
        {&Speichern_Tooldaten, &TTooldaten::Speichern_TooldatenClick},
        {&toeffnen, &TTooldaten::toeffnenClick},
        {&Abbrechen_tooldaten, &TTooldaten::Abbrechen_tooldatenClick},
    }};
    for (std::size_t i = 0; i < ziele.size(); ++i) {
        auto* knopf = knopfAnlegen(entwurf::knoepfe[i], entwurf::knopfPixel);
        alsLeistenknopf(*knopf);
        connect(knopf, &QPushButton::clicked, this, ziele[i].second);
        *ziele[i].first = knopf;
    }
}

void TTooldaten::tabReihenfolgeSetzen() {
    std::vector<QWidget*> folge;
    for (int zeile : tabfolge) {
        for (QLineEdit* box : boxen_[static_cast<std::size_t>(zeile)]) {
            folge.push_back(box);
        }
    }
    folge.insert(folge.end(), {Speichern_Tooldaten, toeffnen, Abbrechen_tooldaten});
    folge.insert(folge.end(), memos_.begin(), memos_.end());
    for (std::size_t i = 1; i < folge.size(); ++i) {
        setTabOrder(folge[i - 1], folge[i]);
    }
}

QLineEdit* TTooldaten::box(Werkzeugbox b) const {
    return boxen_[static_cast<std::size_t>(b.zeile)][static_cast<std::size_t>(b.feld)];
}

Werkzeugtexte TTooldaten::boxtexte() const {
    Werkzeugtexte texte;
    for (std::size_t z = 0; z < boxen_.size(); ++z) {
        for (std::size_t f = 0; f < boxen_[z].size(); ++f) {
            texte[z][f] = boxen_[z][f]->text();
        }
    }
    return texte;
}

void TTooldaten::boxSetzen(Werkzeugbox b, const QString& text) {
    boxen_[static_cast<std::size_t>(b.zeile)][static_cast<std::size_t>(b.feld)]->programmtext(text);
}

void TTooldaten::FormShow() {
    // The number may be no whole number while the user retypes it; tool 1 is then a sound start.
    const QString text = auswahl_ != nullptr ? auswahl_->nummer() : QStringLiteral("0");
    const long long nummer = parseWholeNumber(text).value_or(0);
    if (nummer < 0 || nummer > Werkzeuganzahl) {
        return;
    }
    const int zeile = nummer == 0 ? 0 : static_cast<int>(nummer - 1);
    focusvergabe({zeile, Werkzeugfeld::Laenge});
    // Also while the window is not active yet, when no focus event arrives.
    zeileBetreten(zeile);
}

void TTooldaten::focusvergabe(Werkzeugbox b) {
    box(b)->setFocus(Qt::OtherFocusReason);
}

void TTooldaten::boxVerlassen() {
    uebernehmen(Uebernahme::NachNummer);
}

void TTooldaten::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) {
        // Decided once the new window is known.
        QTimer::singleShot(0, this, &TTooldaten::deaktiviert);
    }
}

void TTooldaten::deaktiviert() {
    // Only another window of the program leaves the editor: our own boxes and dialogs are modal
    // and keep it, and so does switching to another program.
    const QWidget* aktiv = QApplication::activeWindow();
    if (!isVisible() || aktiv == nullptr || aktiv == this ||
        QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr) {
        return;
    }
    Abbrechen_tooldatenClick();
}

void TTooldaten::closeEvent(QCloseEvent* event) {
    Abbrechen_tooldatenClick();
    if (isVisible()) {
        event->ignore();
    } else {
        event->accept();
    }
}

void TTooldaten::Abbrechen_tooldatenClick() {
    if (!uebernehmen(Uebernahme::NachNummer)) {
        raise();
        activateWindow();
        return;
    }
    zumHauptfenster();
}

void TTooldaten::toeffnenClick() {
    const std::optional<QString> pfad = oeffnenDialog(
        {programmverzeichnis_, tr("Tooldaten|*.tol"), dateiendung, true, true, false});
    if (!pfad) {
        return;
    }
    // A failed read keeps the full path of the file that failed.
    dateiZeigen(QDir::toNativeSeparators(*pfad));
    tabelleLaden(*pfad);
}

Dateifehler TTooldaten::tabelleLesen(const QString& pfad) {
    return werkzeugtabelleLesen(pfad, zustand_.Werkzeugtabelle);
}

bool TTooldaten::tabelleSchreiben(const QString& pfad) {
    return gelungen(werkzeugtabelleSchreiben(pfad, zustand_.Werkzeugtabelle));
}

void TTooldaten::boxenAusTabelle() {
    const QChar trenner = systemDecimalSeparator();
    for (Werkzeugfeld feld : oeffnenFolge) {
        for (int zeile = 0; zeile < Werkzeuganzahl; ++zeile) {
            const double wert =
                feldwert(zustand_.Werkzeugtabelle[static_cast<std::size_t>(zeile)], feld);
            boxSetzen({zeile, feld}, laengeText(wert, einheit(), trenner));
        }
    }
}

void TTooldaten::einheitAnwenden(Einheit alt) {
    for (Werkzeugfeld feld : oeffnenFolge) {
        for (int zeile = 0; zeile < Werkzeuganzahl; ++zeile) {
            const auto z = static_cast<std::size_t>(zeile);
            boxUmrechnen(boxen_[z][static_cast<std::size_t>(feld)],
                         feldwert(zustand_.Werkzeugtabelle[z], feld), alt);
        }
    }
    for (std::size_t i = 0; i < entwurf::kopfZoll.size(); ++i) {
        const std::size_t k = entwurf::ersteEinheit + i;
        koepfe_[k]->setText(kopftext(entwurf::kopf[k].text, entwurf::kopfZoll[i]));
    }
}

void TTooldaten::Speichern_TooldatenClick() {
    // The file takes the table, so a value typed without leaving its box (the button's
    // accelerator) is taken over first; a rejected box keeps the user here.
    if (!uebernehmen(Uebernahme::Immer)) {
        return;
    }
    if (!speichernDialog(
            {programmverzeichnis_, tr("Tooldaten|*.tol"), dateiendung, false, true, true})) {
        return;
    }
    r_.schleifeFortsetzen();
    zumHauptfenster();
}

bool TTooldaten::uebernehmen(Uebernahme art) {
    return auswahl_ == nullptr || auswahl_->Tooltabelle(art);
}

} // namespace drehen
