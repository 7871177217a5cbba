#include "device/geraetediagnose_fenster.h"

#include "common/numbers.h"
#include "device/serielle_verbindung.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drehen {

namespace {

using namespace std::chrono_literals;

constexpr auto Takt = 250ms;
constexpr int zeilenhoehe = 120;
constexpr int zeilenPixel = 13;

QString strich() {
    return QStringLiteral("–");
}

// Seconds: to the hundredth while it is a matter of reports, whole ones beyond.
QString sekundenText(std::chrono::milliseconds alter, QChar trenner) {
    constexpr auto genau = 10s;
    const double sekunden = std::chrono::duration<double>(alter).count();
    return formatFixed(sekunden, alter < genau ? 2 : 0, trenner);
}

} // namespace

TGeraetediagnose::TGeraetediagnose(const SerielleVerbindung& verbindung, int zielhoehe,
                                   QWidget* parent)
    : Auffrischdialog(Takt, QStringLiteral("Diagnosetakt"), parent), verbindung_(verbindung) {
    setObjectName(QStringLiteral("TGeraetediagnose"));
    setWindowTitle(tr("Gerätediagnose"));
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* kopf = new QGridLayout;
    const auto zeile = [&](int reihe, const QString& text, QLabel*& wert, const char* name) {
        kopf->addWidget(new QLabel(text, this), reihe, 0);
        wert = feld(QString::fromLatin1(name));
        kopf->addWidget(wert, reihe, 1);
    };
    zeile(0, tr("Gerät:"), geraet_, "Geraeteart");
    zeile(1, tr("Schnittstelle:"), pfad_, "Geraetepfad");
    zeile(2, tr("Baudrate:"), baud_, "Baudrate");
    zeile(3, tr("Empfangene Bytes:"), bytes_, "Bytes");
    zeile(4, tr("Ungültige Sätze:"), ungueltig_, "Ungueltig");
    kopf->setColumnStretch(1, 1);

    auto* tabelle = new QGridLayout;
    const std::array<QString, 5> spalten{tr("Kanal"), tr("Buchstabe"), tr("Zählerstand"),
                                         tr("Berichte/s"), tr("Alter")};
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        auto* titel = new QLabel(spalten[i], this);
        titel->setStyleSheet(QStringLiteral("font-weight: bold"));
        tabelle->addWidget(titel, 0, static_cast<int>(i));
    }
    for (std::size_t k = 0; k < kanaele_.size(); ++k) {
        const int reihe = static_cast<int>(k) + 1;
        const QString n = QString::number(k + 1);
        tabelle->addWidget(new QLabel(n, this), reihe, 0);
        Kanalfelder& f = kanaele_[k];
        f.name = feld(QStringLiteral("Kanal%1Name").arg(n));
        f.roh = feld(QStringLiteral("Kanal%1Roh").arg(n));
        f.rate = feld(QStringLiteral("Kanal%1Rate").arg(n));
        f.alter = feld(QStringLiteral("Kanal%1Alter").arg(n));
        int spalte = 1;
        for (QLabel* l : {f.name, f.roh, f.rate, f.alter}) {
            if (spalte > 1) {
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            tabelle->addWidget(l, reihe, spalte++);
        }
    }

    zeile_ = new QPlainTextEdit(this);
    zeile_->setObjectName(QStringLiteral("Zeile"));
    zeile_->setReadOnly(true);
    zeile_->setFixedHeight(zeilenhoehe);
    QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fest.setPixelSize(zeilenPixel);
    zeile_->setFont(fest);

    auto* schliessen = new QPushButton(tr("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("Schliessen"));
    schliessen->setMinimumHeight(zielhoehe);
    schliessen->setAutoDefault(false);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::hide);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(kopf);
    spalte->addLayout(tabelle);
    spalte->addWidget(new QLabel(tr("Zuletzt empfangen:"), this));
    spalte->addWidget(zeile_);
    spalte->addLayout(knoepfe);
}

QLabel* TGeraetediagnose::feld(const QString& name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

void TGeraetediagnose::auffrischen() {
    anzeigen(messung_.messen(verbindung_.counters(), verbindung_.geraetepfad(),
                             verbindung_.geoeffneteWahl(), std::chrono::steady_clock::now()));
}

void TGeraetediagnose::anzeigen(const Diagnosestand& s) {
    const bool offen = !s.geraetepfad.isEmpty();
    const QChar trenner = systemDecimalSeparator();
    geraet_->setText(offen ? geraetename(s.art) : tr("keine Schnittstelle geöffnet"));
    pfad_->setText(offen ? s.geraetepfad : strich());
    baud_->setText(offen && s.baud > 0 ? QString::number(s.baud) : strich());
    bytes_->setText(QString::number(s.bytes));
    ungueltig_->setText(s.ungueltig ? QString::number(*s.ungueltig) : strich());
    for (std::size_t k = 0; k < kanaele_.size(); ++k) {
        const Diagnosekanal& d = s.kanaele[k];
        Kanalfelder& f = kanaele_[k];
        f.name->setText(d.name);
        f.roh->setText(d.roh ? formatFixed(*d.roh, 0, trenner) : strich());
        f.rate->setText(d.jeSekunde ? formatFixed(*d.jeSekunde, 1, trenner) : strich());
        f.alter->setText(d.alter ? tr("%1 s").arg(sekundenText(*d.alter, trenner)) : strich());
    }
    if (zeile_->toPlainText() != s.zeile) {
        zeile_->setPlainText(s.zeile);
        zeile_->moveCursor(QTextCursor::End);
    }
}

} // namespace drehen
