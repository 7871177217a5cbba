#include "dialogs/kalibrier_fenster.h"

#include "common/message_service.h"
#include "common/numbers.h"
#include "common/widget_hilfen.h"
#include "common/zahlenblock_anbindung.h"
#include "dialogs/kalibrierung.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace drehen {

namespace {

using namespace std::chrono_literals;

constexpr auto Takt = 100ms;
constexpr int textPixel = 18;
constexpr int zahlPixel = 28;
// The period box of the axis parameter dialog holds this many characters.
constexpr int periodenzeichen = 9;

} // namespace

TKalibrieren::TKalibrieren(KalibrierDienste dienste, QWidget* parent)
    : Auffrischdialog(Takt, QStringLiteral("Kalibriertakt"), parent), d_(std::move(dienste)) {
    setObjectName(QStringLiteral("TKalibrieren"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(arial(textPixel, false));

    auto* anleitung =
        new QLabel(tr("1. „Nullen“ drücken.\n"
                      "2. Die Achse um eine bekannte Strecke fahren (Endmaß, Messuhr).\n"
                      "3. Die gefahrene Strecke eingeben und „Übernehmen“."),
                   this);
    anleitung->setObjectName(QStringLiteral("Anleitung"));
    anleitung->setWordWrap(true);

    zaehler_ = new QLabel(this);
    zaehler_->setObjectName(QStringLiteral("Zaehlschritte"));
    zaehler_->setFont(arial(zahlPixel, true));
    streckeText_ = new QLabel(this);
    streckeText_->setObjectName(QStringLiteral("StreckeText"));
    strecke_ = new QLineEdit(this);
    strecke_->setObjectName(QStringLiteral("Strecke"));
    strecke_->setFont(arial(zahlPixel, true));
    strecke_->setMinimumHeight(d_.zielhoehe);
    alsZahlenfeld(*strecke_);
    connect(strecke_, &QLineEdit::textChanged, this, [this] { auffrischen(); });
    periode_ = new QLabel(this);
    periode_->setObjectName(QStringLiteral("Periodenlaenge"));
    periode_->setFont(arial(zahlPixel, true));
    richtung_ = new QLabel(this);
    richtung_->setObjectName(QStringLiteral("Zaehlrichtung"));

    auto* werte = new QGridLayout;
    werte->addWidget(new QLabel(tr("Zählschritte seit „Nullen“:"), this), 0, 0);
    werte->addWidget(zaehler_, 0, 1);
    werte->addWidget(streckeText_, 1, 0);
    werte->addWidget(strecke_, 1, 1);
    werte->addWidget(new QLabel(tr("Periodenlänge (mm):"), this), 2, 0);
    werte->addWidget(periode_, 2, 1);
    werte->addWidget(new QLabel(tr("Zählrichtung:"), this), 3, 0);
    werte->addWidget(richtung_, 3, 1);

    auto* knoepfe = new QHBoxLayout;
    QPushButton* nullen = knopf(tr("Nullen"), "Nullen");
    connect(nullen, &QPushButton::clicked, this, &TKalibrieren::nullenClick);
    knoepfe->addWidget(nullen);
    knoepfe->addStretch();
    for (const auto& [text, name, aktion] :
         {std::tuple{tr("Übernehmen"), "Uebernehmen", &TKalibrieren::uebernehmenClick},
          std::tuple{tr("Abbrechen"), "Abbrechen", &TKalibrieren::abbrechenClick}}) {
        QPushButton* k = knopf(text, name);
        connect(k, &QPushButton::clicked, this, aktion);
        knoepfe->addWidget(k);
    }

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(anleitung);
    spalte->addLayout(werte);
    spalte->addStretch();
    spalte->addLayout(knoepfe);

    beginnen(0, QStringLiteral("X"), Einheit::Millimeter);
}

QPushButton* TKalibrieren::knopf(const QString& text, const char* name) {
    auto* k = new QPushButton(text, this);
    k->setObjectName(QString::fromLatin1(name));
    k->setMinimumHeight(d_.zielhoehe);
    k->setAutoDefault(false);
    return k;
}

void TKalibrieren::beginnen(int achse, const QString& name, Einheit einheit) {
    achse_ = achse;
    einheit_ = einheit;
    nullstand_.reset();
    setWindowTitle(tr("Kalibrieren – %1").arg(name));
    streckeText_->setText(einheit == Einheit::Zoll ? tr("Gefahrene Strecke (Zoll):")
                                                   : tr("Gefahrene Strecke (mm):"));
    strecke_->clear();
    auffrischen();
}

void TKalibrieren::nullenClick() {
    nullstand_ = d_.zustand.Rohwert[static_cast<std::size_t>(achse_)].load();
    auffrischen();
}

std::optional<double> TKalibrieren::zaehlschritte() const {
    if (!nullstand_) {
        return std::nullopt;
    }
    return d_.zustand.Rohwert[static_cast<std::size_t>(achse_)].load() - *nullstand_;
}

std::optional<double> TKalibrieren::streckeMm() const {
    const auto wert = parseNumber(strecke_->text(), systemDecimalSeparator());
    return wert ? std::optional(inMillimeter(*wert, einheit_)) : std::nullopt;
}

void TKalibrieren::auffrischen() {
    const auto schritte = zaehlschritte();
    const QString strich = QStringLiteral("–");
    zaehler_->setText(schritte ? QString::number(*schritte, 'f', 0) : strich);
    const auto mm = streckeMm();
    const auto ergebnis =
        schritte && mm ? kalibrieren(*schritte, *mm, systemDecimalSeparator(), periodenzeichen)
                       : std::variant<Kalibrierergebnis, QString>(QString());
    if (const auto* e = std::get_if<Kalibrierergebnis>(&ergebnis)) {
        periode_->setText(e->periodentext);
        richtung_->setText(e->umkehr ? tr("Umkehr") : tr("Normal"));
    } else {
        periode_->setText(strich);
        richtung_->setText(strich);
    }
}

void TKalibrieren::uebernehmenClick() {
    const auto schritte = zaehlschritte();
    if (!schritte) {
        d_.meldungen.show(meldung::fehler(tr("Zuerst „Nullen“ drücken, dann die Achse fahren.")));
        return;
    }
    const auto mm = streckeMm();
    if (!mm) {
        d_.meldungen.show(meldung::fehler(tr("Keine Zahl bitte neu eingeben !")));
        strecke_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto ergebnis = kalibrieren(*schritte, *mm, systemDecimalSeparator(), periodenzeichen);
    if (const auto* fehler = std::get_if<QString>(&ergebnis)) {
        d_.meldungen.show(meldung::fehler(*fehler));
        return;
    }
    const auto& e = std::get<Kalibrierergebnis>(ergebnis);
    if (d_.uebernehmen && d_.uebernehmen(achse_, e.periodentext, e.umkehr)) {
        hide();
    }
}

void TKalibrieren::abbrechenClick() {
    hide();
}

} // namespace drehen
