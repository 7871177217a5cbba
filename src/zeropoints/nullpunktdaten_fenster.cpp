#include "zeropoints/nullpunktdaten_fenster.h"

#include "common/laengentext.h"
#include "common/message_service.h"
#include "common/numbers.h"
#include "common/touchanpassung.h"
#include "common/widget_hilfen.h"
#include "common/zahlenbox.h"
#include "zeropoints/nullpunktauswahl.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace drehen {

namespace {

// The design layout at 778 x 536; the layout scaling works from these numbers.
namespace entwurf {

constexpr int breite = 778;
constexpr int hoehe = 536;

using Beschriftung = Tabelleneditor::Beschriftung;

// Column headings X, Y, Z, then their unit labels.
constexpr std::array<Beschriftung, 2 * Nullpunktachsen> kopf{{
    {"Label_X", "X", {82, 8, 142, 27}},
    {"Label_Y", "Y", {234, 8, 142, 27}},
    {"Label_Z", "Z", {386, 8, 142, 27}},
    {"mm_X", QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "mm"), {82, 40, 142, 27}},
    {"mm_Y", QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "mm"), {234, 40, 142, 27}},
    {"mm_Z", QT_TRANSLATE_NOOP("drehen::Tabelleneditor", " mm"), {386, 40, 142, 27}},
}};
// The unit labels while the boxes show Zoll.
constexpr std::array<const char*, Nullpunktachsen> kopfZoll{
    QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Zoll"),
    QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Zoll"),
    QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Zoll"),
};

constexpr std::array<int, Nullpunktanzahl> zeileOben{72,  113, 154, 195, 236,
                                                     277, 318, 359, 400, 441};
constexpr int zeilenlabelLinks = 12;
constexpr int zeilenlabelBreite = 45;
constexpr int zeilenlabelHoehe = 27;
constexpr int panelLinks = 72;
constexpr int panelBreite = 466;
constexpr int panelHoehe = 31;

// The three boxes of a row inside its panel, NX, NY, NZ.
struct Spalte {
    const char* praefix;
    int links;
};
constexpr std::array<Spalte, Nullpunktachsen> spalten{{{"NX", 10}, {"NY", 162}, {"NZ", 314}}};
constexpr int boxOben = 2;
constexpr int boxBreite = 142;
constexpr int boxHoehe = 27;

constexpr QRect memo{563, 195, 190, 154};

constexpr int knopfLinks = 588;
constexpr int knopfBreite = 140;
constexpr int knopfHoehe = 35;
constexpr std::array<Beschriftung, Nullpunktachsen> uebernehmen{{
    {"X_uebernehmen",
     QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "X  übernehmen"),
     {knopfLinks, 72, knopfBreite, knopfHoehe}},
    {"Y_uebernehmen",
     QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Y  übernehmen"),
     {knopfLinks, 113, knopfBreite, knopfHoehe}},
    {"Z_uebernehmen",
     QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "Z  übernehmen"),
     {knopfLinks, 154, knopfBreite, knopfHoehe}},
}};
constexpr std::array<Beschriftung, 3> knoepfe{{
    {"Speichern_Nullpunktdaten",
     QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "&Speichern"),
     {knopfLinks, 359, knopfBreite, knopfHoehe}},
    {"oeffnen",
     QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "&Öffnen"),
     {knopfLinks, 400, knopfBreite, knopfHoehe}},
    {"Abbrechen_Nullpunktdaten",
     QT_TRANSLATE_NOOP("drehen::Tabelleneditor", "&Zurück"),
     {knopfLinks, 441, knopfBreite, knopfHoehe}},
}};

constexpr int beschriftungPixel = 23;
constexpr int boxPixel = 18;
constexpr int knopfPixel = 16;
constexpr int memoPixel = 18;

} // namespace entwurf

constexpr qsizetype tippGrenze = 9;

FileRequest speichernDialogDaten(const QString& ordner) {
    return {ordner,
            QCoreApplication::translate("drehen::TNullpunktdaten", "Nullpunktdaten|*.nul"),
            QStringLiteral("nul"),
            false,
            true,
            true};
}

FileRequest oeffnenDialogDaten(const QString& ordner) {
    return {ordner,
            QCoreApplication::translate("drehen::TNullpunktdaten", "Nullpunktverschiebung|*.Nul"),
            QStringLiteral("nul"),
            true,
            false,
            false};
}

QString keineGanzeZahl(const QString& text) {
    return QCoreApplication::translate("drehen::TNullpunktdaten",
                                       "'%1' ist keine gültige ganze Zahl.")
        .arg(text);
}

} // namespace

TNullpunktdaten::TNullpunktdaten(Messzustand& zustand, MessageService& meldungen,
                                 QString programmverzeichnis, EditorRueckrufe rueckrufe)
    : Tabelleneditor(zustand, meldungen, std::move(programmverzeichnis), std::move(rueckrufe),
                     {nullpunktKennung, &Messzustand::NullpunktdatenGeaendert}) {
    setObjectName(QStringLiteral("TNullpunktdaten"));
    setWindowTitle(tr("Nullpunktdaten"));
    resize(entwurf::breite, entwurf::hoehe);
    setWindowState(Qt::WindowMaximized);

    kopfAnlegen();
    for (int zeile = 0; zeile < Nullpunktanzahl; ++zeile) {
        zeileAnlegen(zeile);
    }
    memosAnlegen();
    knoepfeAnlegen();
    tabReihenfolgeSetzen();
    referenz_ = {{entwurf::breite, entwurf::hoehe},
                 zeilenlabels_[0]->size(),
                 koepfe_[0]->height(),
                 uebernehmen_[0]->size(),
                 memos_[0]->font().pixelSize()};
}

void TNullpunktdaten::FormResize() {
    Nullpunkteingaben e;
    e.client = size();
    e.referenz = referenz_;
    e.kopfText = koepfe_[0]->text();
    e.knopfText = uebernehmen_[0]->text();
    e.kopfOben = entwurf::kopf[0].ort.top();
    e.zeilenlabelLinks.fill(entwurf::zeilenlabelLinks);
    e.boxImPanel = {entwurf::spalten[0].links, entwurf::boxOben};
    const Nullpunktlayout l = nullpunktLayout(e, messung_);
    const QFont zeilenschrift = QtTextMeasure::font(e.zeilenlabelSchrift, l.zeilenlabelGroesse);
    const QFont boxschrift = QtTextMeasure::font(e.boxSchrift, l.boxGroesse);
    for (std::size_t z = 0; z < zeilenlabels_.size(); ++z) {
        zeilenlabels_[z]->setGeometry(l.zeilenlabel[z]);
        zeilenlabels_[z]->setFont(zeilenschrift);
        panels_[z]->setGeometry(l.panel[z]);
        for (std::size_t a = 0; a < boxen_.size(); ++a) {
            boxen_[a][z]->setGeometry(l.box[a]);
            boxen_[a][z]->setFont(boxschrift);
        }
        memos_[z]->setGeometry(l.memo);
        memos_[z]->setFont(arial(l.memoSchrift, false));
    }
    for (std::size_t k = 0; k < koepfe_.size(); ++k) {
        koepfe_[k]->setGeometry(l.kopf[k]);
        koepfe_[k]->setFont(QtTextMeasure::font(e.kopfSchrift, l.kopfGroesse));
    }
    const QFont knopfschrift = QtTextMeasure::font(e.knopfSchrift, l.knopfGroesse);
    for (std::size_t a = 0; a < uebernehmen_.size(); ++a) {
        uebernehmen_[a]->setGeometry(l.uebernehmen[a]);
        uebernehmen_[a]->setFont(knopfschrift);
    }
    const std::array<QPushButton*, 3> knoepfe{Speichern_Nullpunktdaten, oeffnen,
                                              Abbrechen_Nullpunktdaten};
    for (std::size_t k = 0; k < knoepfe.size(); ++k) {
        knoepfe[k]->setGeometry(l.knopf[k]);
        knoepfe[k]->setFont(knopfschrift);
    }
}

TNullpunktdaten::~TNullpunktdaten() = default;

void TNullpunktdaten::nullpunktspalteAnschliessen(const Nummernspalte& spalte) {
    auswahl_ = new Nullpunktauswahl(spalte, *this, zustand_, meldungen_);
}

Nummernauswahl* TNullpunktdaten::auswahl() const {
    return auswahl_;
}

void TNullpunktdaten::kopfAnlegen() {
    for (std::size_t i = 0; i < entwurf::kopf.size(); ++i) {
        auto* label = koepfe_[i] =
            Tabelleneditor::kopfAnlegen(entwurf::kopf[i], entwurf::beschriftungPixel);
        if (i < spaltenlabels_.size()) {
            spaltenlabels_[i] = label;
        }
    }
}

void TNullpunktdaten::zeileAnlegen(int zeile) {
    const auto z = static_cast<std::size_t>(zeile);
    const QString nummer = QString::number(zeile + 1);

    auto* label = zeilenlabels_[z] = new QLabel(QStringLiteral("N") + nummer, this);
    label->setObjectName(QStringLiteral("LabelN") + nummer);
    label->setGeometry(entwurf::zeilenlabelLinks, entwurf::zeileOben[z], entwurf::zeilenlabelBreite,
                       entwurf::zeilenlabelHoehe);
    label->setFont(arial(entwurf::beschriftungPixel, true));
    textfarbe(label, Qt::black);

    auto* panel = new QFrame(this);
    panels_[z] = panel;
    panel->setObjectName(QStringLiteral("PanelN") + nummer);
    panel->setGeometry(entwurf::panelLinks, entwurf::zeileOben[z], entwurf::panelBreite,
                       entwurf::panelHoehe);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);

    for (int achse = 0; achse < Nullpunktachsen; ++achse) {
        const auto& s = entwurf::spalten[static_cast<std::size_t>(achse)];
        auto* box =
            boxAnlegen(panel, zeile, tippGrenze, entwurf::boxPixel, [this, zeile](int taste) {
                return zeilenTaste(zeile, taste, [this](int r) { focusvergabe({0, r}); });
            });
        box->setObjectName(QString::fromLatin1(s.praefix) + nummer);
        box->setGeometry(s.links, entwurf::boxOben, entwurf::boxBreite, entwurf::boxHoehe);
        boxen_[static_cast<std::size_t>(achse)][z] = box;
    }
}

void TNullpunktdaten::memosAnlegen() {
    for (int zeile = 0; zeile < Nullpunktanzahl; ++zeile) {
        const QString nummer = QString::number(zeile + 1);
        auto* memo = new QPlainTextEdit(QStringLiteral("N") + nummer, this);
        memo->setObjectName(QStringLiteral("Memon") + nummer);
        memo->setGeometry(entwurf::memo);
        memo->setFont(arial(entwurf::memoPixel, false));
        memo->setTabChangesFocus(true);
        memo->setVisible(zeile == 0);
        textfarbe(memo, Qt::black);
        memos_[static_cast<std::size_t>(zeile)] = memo;
    }
}

void TNullpunktdaten::knoepfeAnlegen() {
    auto knopf = [this](const Beschriftung& k) { return knopfAnlegen(k, entwurf::knopfPixel); };
    for (int achse = 0; achse < Nullpunktachsen; ++achse) {
        auto* b = uebernehmen_[static_cast<std::size_t>(achse)] =
            knopf(entwurf::uebernehmen[static_cast<std::size_t>(achse)]);
        connect(b, &QPushButton::clicked, this, [this, achse] { uebernehmenClick(achse); });
    }
    const std::array<std::pair<QPushButton**, void (TNullpunktdaten::*)()>, 3> ziele{{
        {&Speichern_Nullpunktdaten, &TNullpunktdaten::Speichern_NullpunktdatenClick},
        {&oeffnen, &TNullpunktdaten::oeffnenClick},
        {&Abbrechen_Nullpunktdaten, &TNullpunktdaten::Abbrechen_NullpunktdatenClick},
    }};
    for (std::size_t i = 0; i < ziele.size(); ++i) {
        *ziele[i].first = knopf(entwurf::knoepfe[i]);
        alsLeistenknopf(**ziele[i].first);
        connect(*ziele[i].first, &QPushButton::clicked, this, ziele[i].second);
    }
}

void TNullpunktdaten::tabReihenfolgeSetzen() {
    std::vector<QWidget*> folge;
    for (std::size_t z = 0; z < memos_.size(); ++z) {
        for (const auto& spalte : boxen_) {
            folge.push_back(spalte[z]);
        }
        folge.push_back(memos_[z]);
    }
    folge.insert(folge.end(), uebernehmen_.begin(), uebernehmen_.end());
    folge.insert(folge.end(), {Speichern_Nullpunktdaten, oeffnen, Abbrechen_Nullpunktdaten});
    for (std::size_t i = 1; i < folge.size(); ++i) {
        setTabOrder(folge[i - 1], folge[i]);
    }
}

void TNullpunktdaten::achsnameSetzen(int achse, const QString& name) {
    const auto i = static_cast<std::size_t>(achse);
    spaltenlabels_[i]->setText(name);
    uebernehmen_[i]->setText(tr("%1 übernehmen").arg(name));
}

QLineEdit* TNullpunktdaten::box(Nullpunktbox b) const {
    return boxen_[static_cast<std::size_t>(b.achse)][static_cast<std::size_t>(b.zeile)];
}

QString TNullpunktdaten::boxtext(Nullpunktbox b) const {
    return box(b)->text();
}

Nullpunkttexte TNullpunktdaten::boxtexte() const {
    Nullpunkttexte texte;
    for (std::size_t a = 0; a < boxen_.size(); ++a) {
        for (std::size_t z = 0; z < boxen_[a].size(); ++z) {
            texte[a][z] = boxen_[a][z]->text();
        }
    }
    return texte;
}

void TNullpunktdaten::boxSetzen(Nullpunktbox b, const QString& text) {
    boxen_[static_cast<std::size_t>(b.achse)][static_cast<std::size_t>(b.zeile)]->programmtext(
        text);
}

void TNullpunktdaten::FormShow() {
    const QString text = auswahl_ != nullptr ? auswahl_->nummer() : QStringLiteral("0");
    const std::optional<long long> nummer = parseWholeNumber(text);
    if (!nummer) {
        fehler(keineGanzeZahl(text));
        return;
    }
    if (*nummer < 0 || *nummer > Nullpunktanzahl) {
        return;
    }
    const int zeile = *nummer == 0 ? 0 : static_cast<int>(*nummer - 1);
    focusvergabe({0, zeile});
    // Also while the window is not active yet, when no focus event arrives.
    zeileBetreten(zeile);
}

void TNullpunktdaten::zeileBetreten(int zeile) {
    Tabelleneditor::zeileBetreten(zeile);
    zustand_.NullpunktZeile = zeile + 1;
}

void TNullpunktdaten::focusvergabe(Nullpunktbox b) {
    box(b)->setFocus(Qt::OtherFocusReason);
}

void TNullpunktdaten::boxVerlassen() {
    Nullpunkttabelle();
}

bool TNullpunktdaten::Nullpunkttabelle() {
    // Putting the focus into a rejected box leaves another box; that is no new pass.
    if (pruefungLaeuft_) {
        return true;
    }
    const QScopedValueRollback sperre(pruefungLaeuft_, true);
    const std::vector<Nullpunktzurueckweisung> zurueckweisungen = drehen::Nullpunkttabelle(
        boxtexte(), systemDecimalSeparator(), zustand_.Nullpunkt, einheit());
    for (const Nullpunktzurueckweisung& z : zurueckweisungen) {
        fehler(z.meldung);
        boxSetzen(z.box, QStringLiteral("0"));
    }
    if (!zurueckweisungen.empty()) {
        focusvergabe(zurueckweisungen.back().box);
    }
    return zurueckweisungen.empty();
}

void TNullpunktdaten::uebernehmenClick(int achse) {
    const int zeile = zustand_.NullpunktZeile;
    if (zeile < 1) {
        return;
    }
    // Full precision, not the readout's decimals: the table takes the value itself, and the box
    // showing it (in Zoll rounded) stands for it exactly.
    const auto a = static_cast<std::size_t>(achse);
    const double wert = zustand_.Uebernahmewert[a];
    zustand_.Nullpunkt[a][static_cast<std::size_t>(zeile - 1)] = wert;
    boxSetzen({achse, zeile - 1}, laengeText(wert, einheit(), systemDecimalSeparator()));
}

void TNullpunktdaten::Speichern_NullpunktdatenClick() {
    if (!speichernDialog(speichernDialogDaten(programmverzeichnis_))) {
        return;
    }
    nummerAuffrischen();
    r_.schleifeFortsetzen();
    zumHauptfenster();
}

bool TNullpunktdaten::tabelleSchreiben(const QString& pfad) {
    // A box the user has not left yet may hold no number; the file must not take a guess.
    if (const std::optional<Nullpunktbox> falsch = nullpunkteUmwandeln(
            boxtexte(), systemDecimalSeparator(), zustand_.Nullpunkt, einheit())) {
        fehler(tr("Keine Zahl bitte neu eingeben !"));
        focusvergabe(*falsch);
        return false;
    }
    return gelungen(nullpunktdateiSchreiben(pfad, zustand_.Nullpunkt));
}

void TNullpunktdaten::oeffnenClick() {
    if (const std::optional<QString> pfad =
            oeffnenDialog(oeffnenDialogDaten(programmverzeichnis_))) {
        tabelleLaden(*pfad);
    }
}

Dateifehler TNullpunktdaten::tabelleLesen(const QString& pfad) {
    return nullpunktdateiLesen(pfad, zustand_.Nullpunkt);
}

void TNullpunktdaten::boxenAusTabelle() {
    const QChar trenner = systemDecimalSeparator();
    for (int achse = 0; achse < Nullpunktachsen; ++achse) {
        for (int zeile = 0; zeile < Nullpunktanzahl; ++zeile) {
            const double wert =
                zustand_
                    .Nullpunkt[static_cast<std::size_t>(achse)][static_cast<std::size_t>(zeile)];
            boxSetzen({achse, zeile}, laengeText(wert, einheit(), trenner));
        }
    }
}

void TNullpunktdaten::einheitAnwenden(Einheit alt) {
    for (std::size_t a = 0; a < boxen_.size(); ++a) {
        for (std::size_t z = 0; z < boxen_[a].size(); ++z) {
            boxUmrechnen(boxen_[a][z], zustand_.Nullpunkt[a][z], alt);
        }
        const std::size_t k = Nullpunktachsen + a;
        koepfe_[k]->setText(kopftext(entwurf::kopf[k].text, entwurf::kopfZoll[a]));
    }
    // A row that reads the same in both units raises no change of its own.
    if (auswahl_ != nullptr) {
        auswahl_->aktivenNullpunktBerechnen();
    }
}

void TNullpunktdaten::Abbrechen_NullpunktdatenClick() {
    // As the tool editor: a table opened with values no box may hold (not finite, out of range)
    // is checked before the user leaves it, and a refused box keeps the user here.
    if (!Nullpunkttabelle()) {
        raise();
        activateWindow();
        return;
    }
    nummerAuffrischen();
    zumHauptfenster();
}

void TNullpunktdaten::closeEvent(QCloseEvent* event) {
    Abbrechen_NullpunktdatenClick();
    if (isVisible()) {
        event->ignore();
    } else {
        event->accept();
    }
}

void TNullpunktdaten::nummerAuffrischen() {
    if (auswahl_ != nullptr) {
        auswahl_->Nullpunkt_NRChange();
    }
}

} // namespace drehen
