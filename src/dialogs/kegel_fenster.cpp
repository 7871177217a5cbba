#include "dialogs/kegel_fenster.h"

#include "common/hilfe.h"
#include "common/laengentext.h"
#include "common/message_service.h"
#include "common/numbers.h"
#include "common/touchanpassung.h"
#include "common/widget_hilfen.h"
#include "common/zahlenblock_anbindung.h"
#include "dialogs/entwurfsmassstab.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <QScopedValueRollback>
#include <functional>
#include <limits>
#include <utility>

namespace drehen {

namespace {

constexpr QRect skizzeOrt{16, 8, kegelskizzeGroesse.width(), kegelskizzeGroesse.height()};
constexpr int formelPixel = 24;
constexpr int legendePixel = 20;
constexpr int indexPixel = 14;
constexpr int boxPixel = 20;
constexpr int boxLinks = 360;
constexpr int boxBreite = 121;
constexpr int boxHoehe = 30;
constexpr int legendeOben = 420;
constexpr int zeilenabstand = 50;
constexpr QRect rechnenOrt{512, 500, 121, 40};
constexpr QPoint einheitOrt{boxLinks, 380};
constexpr QRect schliessenOrt{512, 560, 121, 40};

struct Beschriftung {
    const char* name;
    const char* text;
    int links;
    int oben;
    int pixel;
};

// The formula a/2 = (D - d) / (2 * L) in four labels, and the legend beside the boxes.
constexpr std::array<Beschriftung, 17> beschriftungen{{
    {"FormelA", "a", 48, 336, formelPixel},
    {"FormelGleich", "=", 76, 352, formelPixel},
    {"FormelZaehler", "D - d", 104, 336, formelPixel},
    {"FormelNenner", "2     2 * L ", 48, 368, formelPixel},
    {"LegendeA", "a", 48, legendeOben - 2, legendePixel},
    {"Legende2", "2", 50, legendeOben + 18, indexPixel},
    {"LegendeGleichA", "=", 80, legendeOben + 4, legendePixel},
    {QT_TRANSLATE_NOOP("drehen::TKegel", "Einstellwinkel"), "Einstellwinkel", 112, legendeOben + 4,
     legendePixel},
    {"LegendeD", "D", 48, legendeOben + zeilenabstand + 4, legendePixel},
    {"LegendeGleichD", "=", 80, legendeOben + zeilenabstand + 4, legendePixel},
    {"GrosserDurchmesser", QT_TRANSLATE_NOOP("drehen::TKegel", "großer Durchmesser "), 112,
     legendeOben + zeilenabstand + 4, legendePixel},
    {"Legended", "d", 48, legendeOben + 2 * zeilenabstand + 4, legendePixel},
    {"LegendeGleichd", "=", 80, legendeOben + 2 * zeilenabstand + 4, legendePixel},
    {"KleinerDurchmesser", QT_TRANSLATE_NOOP("drehen::TKegel", "kleiner Durchmesser "), 112,
     legendeOben + 2 * zeilenabstand + 4, legendePixel},
    {"LegendeL", "L", 48, legendeOben + 3 * zeilenabstand + 4, legendePixel},
    {"LegendeGleichL", "=", 80, legendeOben + 3 * zeilenabstand + 4, legendePixel},
    {"Kegellaenge", QT_TRANSLATE_NOOP("drehen::TKegel", "Kegellänge"), 112,
     legendeOben + 3 * zeilenabstand + 4, legendePixel},
}};

struct Boxentwurf {
    Kegelgroesse groesse;
    const char* name;
    const char* text;
};

// Top to bottom, at the right end of the legend rows.
constexpr std::array<Boxentwurf, Kegelgroessen> boxentwurf{{
    {Kegelgroesse::Winkel, "a_2", ""},
    {Kegelgroesse::GrosserDurchmesser, "gd", "12"},
    {Kegelgroesse::KleinerDurchmesser, "kd", "6"},
    {Kegelgroesse::Laenge, "L", "3"},
}};

struct Strich {
    int breite;
    Qt::PenStyle art;
    std::initializer_list<QPoint> punkte;
};

// Drawn in this order, each as one connected line.
const std::array<Strich, 5> skizze{{
    {1,
     Qt::SolidLine,
     {{150, 15}, {115, 15}, {115, 215}, {150, 215}, {150, 250}, {455, 250}, {455, 165}}},
    {3, Qt::SolidLine, {{150, 15}, {150, 215}, {455, 165}, {455, 65}}},
    {1, Qt::SolidLine, {{455, 65}, {490, 65}, {490, 165}, {455, 165}}},
    {3, Qt::SolidLine, {{455, 65}, {150, 15}}},
    {1, Qt::DashDotLine, {{145, 115}, {460, 115}}},
}};

struct Buchstabe {
    const char* text;
    QPoint ort; // top left of the text
};

constexpr std::array<Buchstabe, 3> buchstaben{{
    {"D", {105, 108}},
    {"d", {480, 108}},
    {"L", {300, 235}},
}};

std::size_t index(Kegelgroesse g) {
    return static_cast<std::size_t>(g);
}

} // namespace

QImage kegelskizze() {
    QImage bild(kegelskizzeGroesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    for (const Strich& s : skizze) {
        maler.setPen(QPen(Qt::black, s.breite, s.art, Qt::RoundCap, Qt::RoundJoin));
        maler.drawPolyline(QPolygon(QList<QPoint>(s.punkte)));
    }
    maler.setPen(Qt::black);
    for (const Buchstabe& b : buchstaben) {
        maler.drawText(QRect(b.ort, kegelskizzeGroesse), Qt::AlignLeft | Qt::AlignTop,
                       QString::fromLatin1(b.text));
    }
    return bild;
}

TKegel::TKegel(MessageService& meldungen, QWidget* parent)
    : QWidget(parent), meldungen_(meldungen), m_(Entwurfsmassstab::fuerBildschirm()) {
    setObjectName(QStringLiteral("TKegel"));
    setWindowTitle(tr("Kegelberechnen "));
    hilfe::schluesselSetzen(*this, hilfe::Kegelberechnen);
    // Closing only hides it, and must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    skizzeAnlegen();
    formelAnlegen();
    boxenAnlegen();

    if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        setGeometry(QRect(QPoint(0, 0), bildschirm->geometry().size()));
    }
    setWindowState(Qt::WindowMaximized);
}

void TKegel::skizzeAnlegen() {
    auto* bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("Image1"));
    bild->setGeometry(m_.ort(skizzeOrt));
    // The sketch keeps its drawn coordinates and follows the window's scale as a whole.
    bild->setScaledContents(true);
    bild->setPixmap(QPixmap::fromImage(kegelskizze()));
}

void TKegel::formelAnlegen() {
    for (const Beschriftung& b : beschriftungen) {
        auto* label = new QLabel(tr(b.text), this);
        label->setObjectName(QString::fromLatin1(b.name));
        label->setFont(m_.arial(b.pixel));
        label->move(m_.px(b.links), m_.px(b.oben));
        label->adjustSize();
    }
}

void TKegel::boxenAnlegen() {
    int oben = legendeOben;
    for (const Boxentwurf& e : boxentwurf) {
        auto* feld = new Eingabefeld(
            [this, g = e.groesse](Qt::FocusReason grund) { boxVerlassen(g, grund); }, this);
        feld->setObjectName(QString::fromLatin1(e.name));
        alsZahlenfeld(*feld);
        feld->setFont(m_.arial(boxPixel));
        feld->setGeometry(m_.ort(boxLinks, oben, boxBreite, boxHoehe));
        feld->setText(QString::fromLatin1(e.text));
        boxen_[index(e.groesse)] = feld;
        oben += zeilenabstand;
    }
    einheitLabel_ = new QLabel(this);
    einheitLabel_->setObjectName(QStringLiteral("Laengeneinheit"));
    einheitLabel_->setFont(m_.arial(legendePixel));
    einheitLabel_->move(m_.px(einheitOrt.x()), m_.px(einheitOrt.y()));
    einheitBeschriften();
    laengenMm_.fill(std::numeric_limits<double>::quiet_NaN());
    Rechnen = new QPushButton(tr("Rechnen"), this);
    Rechnen->setObjectName(tr("Rechnen"));
    Rechnen->setFont(m_.arial(legendePixel));
    Rechnen->setGeometry(m_.ort(rechnenOrt));
    alsLeistenknopf(*Rechnen);
    // A click that took the focus from a box whose text was refused must not compute.
    connect(Rechnen, &QPushButton::clicked, this, [this] {
        if (!std::exchange(verlassenAbgelehnt_, false)) {
            RechnenClick();
        }
    });
    // The window fills the screen: without a title bar to reach, this is the way out.
    auto* schliessen = new QPushButton(tr("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("Schliessen"));
    schliessen->setFont(m_.arial(legendePixel));
    schliessen->setGeometry(m_.ort(schliessenOrt));
    alsLeistenknopf(*schliessen);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
}

void TKegel::einheitBeschriften() {
    einheitLabel_->setText(einheit_ == Einheit::Zoll ? tr("Längen in Zoll") : tr("Längen in mm"));
    einheitLabel_->adjustSize();
}

void TKegel::einheitSetzen(Einheit einheit) {
    if (einheit == einheit_) {
        return;
    }
    const Einheit alt = std::exchange(einheit_, einheit);
    const QChar trenner = systemDecimalSeparator();
    for (std::size_t i = 0; i < boxen_.size(); ++i) {
        if (i == index(Kegelgroesse::Winkel)) {
            continue;
        }
        if (const auto mm = laengeLesen(boxen_[i]->text(), alt, trenner, laengenMm_[i])) {
            laengenMm_[i] = *mm;
            boxen_[i]->setText(laengeText(*mm, einheit_, trenner));
        }
    }
    einheitBeschriften();
}

QLineEdit* TKegel::box(Kegelgroesse groesse) const {
    return boxen_[index(groesse)];
}

void TKegel::a_2Exit() {
    exitAusfuehren(Kegelgroesse::Winkel);
}
void TKegel::gdExit() {
    exitAusfuehren(Kegelgroesse::GrosserDurchmesser);
}
void TKegel::kdExit() {
    exitAusfuehren(Kegelgroesse::KleinerDurchmesser);
}
void TKegel::LExit() {
    exitAusfuehren(Kegelgroesse::Laenge);
}

void TKegel::exitAusfuehren(Kegelgroesse groesse) {
    // Our own message box and the focus we put back must not count as leaving a box.
    const QScopedValueRollback sperre(pruefungLaeuft_, true);
    QLineEdit* feld = box(groesse);
    verlassenAbgelehnt_ = false;
    if (feld->text().isEmpty() || parseNumber(feld->text(), systemDecimalSeparator())) {
        return;
    }
    verlassenAbgelehnt_ = true;
    meldungen_.show(meldung::fehler(kegelfehlerText(Kegelfehler::KeineZahl)));
    feld->clear();
    feld->setFocus(Qt::OtherFocusReason);
}

void TKegel::boxVerlassen(Kegelgroesse groesse, Qt::FocusReason grund) {
    // Switching to another window, a message box included, leaves the window, not the box.
    const bool fensterWechsel =
        grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason;
    if (fensterWechsel || pruefungLaeuft_) {
        return;
    }
    exitAusfuehren(groesse);
}

void TKegel::RechnenClick() {
    Kegeltexte texte;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        texte[i] = boxen_[i]->text();
    }
    const auto ergebnis = kegelRechnen(texte, systemDecimalSeparator());
    if (const auto* fehler = std::get_if<Kegelfehler>(&ergebnis)) {
        meldungen_.show(meldung::fehler(kegelfehlerText(*fehler)));
        return;
    }
    const auto& wert = std::get<Kegelergebnis>(ergebnis);
    box(wert.groesse)->setText(wert.text);
}

} // namespace drehen
