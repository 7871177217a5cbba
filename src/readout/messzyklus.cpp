#include "readout/messzyklus.h"

#include "common/message_service.h"
#include "common/numbers.h"
#include "readout/bildschirmausgabe.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace drehen {

namespace {

constexpr double refGefunden = 16.0;
constexpr double refLaeuft = 2.0;
constexpr double refUnbekannt = 0.0;
constexpr std::int32_t zaehlerGrenze = std::numeric_limits<std::int32_t>::max();

struct Geraetemodell {
    double produktId;
    const char* name;
};

constexpr std::array<Geraetemodell, 4> geraetemodelle{{
    {63623.0, QT_TRANSLATE_NOOP("Messzyklus", "Auswertelektronik Kalvo")},
    {62166.0, QT_TRANSLATE_NOOP("Messzyklus", "Auswertelektronik Merrin")},
    {62170.0, QT_TRANSLATE_NOOP("Messzyklus", "Auswertelektronik Tessar")},
    {24577.0, QT_TRANSLATE_NOOP("Messzyklus", "Auswertelektronik Ubrik")},
}};

struct Fehlerart {
    double code;
    const char* text;
    bool nurBeiSkaliertemGeraet;
};

constexpr std::array<Fehlerart, 5> fehlerarten{{
    {1.0, QT_TRANSLATE_NOOP("Messzyklus", "  Spannungsfehler! "), true},
    {2.0, QT_TRANSLATE_NOOP("Messzyklus", "  Prüfsummenfehler! "), false},
    {3.0, QT_TRANSLATE_NOOP("Messzyklus", "  Geschwindigkeitsfehler! "), true},
    {5.0, QT_TRANSLATE_NOOP("Messzyklus", "  Sensor bereit Fehler! "), false},
    {7.0, QT_TRANSLATE_NOOP("Messzyklus", "  Fehler 5V! "), false},
}};

const Fehlerart* fehlerartFuer(double code) {
    for (const auto& f : fehlerarten) {
        if (f.code == code) {
            return &f;
        }
    }
    return nullptr;
}

QString kanalText(const char* vorlage, int achse) {
    return QCoreApplication::translate("Messzyklus", vorlage).arg(achse + 1);
}

// Places of the reference captions in Messzyklus::refTexte_.
constexpr std::size_t refOk = 0;
constexpr std::size_t refAnfahren = 1;
constexpr std::size_t refFrage = 2;

bool gleicheBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

QString geraetenameFuer(double produktId, const QString& bisher) {
    for (const auto& m : geraetemodelle) {
        if (m.produktId == produktId) {
            return QCoreApplication::translate("Messzyklus", m.name);
        }
    }
    return bisher;
}

QString versionstextFuer(double firmwareversion) {
    // In whole hundredths, so no binary fraction shows ("1.06,00000000000001" before).
    constexpr double grenze = 1e15;
    const double hundertstel = std::round(std::clamp(firmwareversion, -grenze, grenze));
    const auto betrag = static_cast<long long>(std::fabs(hundertstel));
    const QString vorzeichen = hundertstel < 0 ? QStringLiteral("-") : QString();
    return vorzeichen + QString::number(betrag / 100) + QLatin1Char('.') +
           QString::number(betrag % 100).rightJustified(2, QLatin1Char('0'));
}

QString pidTextFuer(double produktId) {
    const auto wert = static_cast<std::uint32_t>(roundHalfEven(produktId));
    const QString hex = QString::number(wert, 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return hex.right(4);
}

std::optional<QString> fehlertextFuer(double fehlercode) {
    if (const Fehlerart* f = fehlerartFuer(fehlercode)) {
        return QCoreApplication::translate("Messzyklus", f->text);
    }
    return std::nullopt;
}

bool fehlerGiltFuer(double fehlercode, double produktId) {
    const Fehlerart* f = fehlerartFuer(fehlercode);
    return f != nullptr && (!f->nurBeiSkaliertemGeraet || produktId == produktIdSkaliert);
}

QString ohneGeraetHinweis(const Hinweislage& lage) {
    QString hinweis;
    if (lage.demo) {
        // Asked for already: only say why it does not run.
        if (!lage.fehlendeDemo.isEmpty()) {
            hinweis += QCoreApplication::translate(
                           "Messzyklus",
                           "\rDie Vorführung braucht die Ersatzbibliothek %1; sie fehlt dort.")
                           .arg(lage.fehlendeDemo);
        }
    } else if (lage.installiert) {
        hinweis += QCoreApplication::translate(
            "Messzyklus", "\rOhne Messgerät zeigt die Vorführung das Programm: im Terminal "
                          "„velmaro-drehen --demo“, im Menü der Arbeitsumgebung „Velmaro Drehen "
                          "(Vorführung)“.");
    } else {
        // The program folder has no menu entry; the substitute library beside the program is it.
        hinweis += QCoreApplication::translate(
                       "Messzyklus", "\rOhne Messgerät zeigt die Vorführung das Programm: die "
                                     "Ersatzbibliothek „%1“ neben das Programm legen und es im "
                                     "Terminal mit „--demo“ starten.")
                       .arg(lage.bibliothek);
    }
    if (lage.handbuch.isEmpty()) {
        return hinweis + QCoreApplication::translate(
                             "Messzyklus", "\rDas Handbuch öffnet F1 oder „Info“ > „Hilfe“.");
    }
    return hinweis +
           QCoreApplication::translate(
               "Messzyklus", "\rDas Handbuch öffnet F1 oder „Info“ > „Hilfe“; es liegt unter %1.")
               .arg(lage.handbuch);
}

Messzyklus::Messzyklus(Messzustand& zustand, const Anzeigekonfiguration& konfiguration,
                       const Parametertexte& parameter, ZyklusDienste dienste,
                       ZyklusAnsicht& ansicht)
    : z_(zustand), konfiguration_(konfiguration), parameter_(parameter),
      dienste_(std::move(dienste)), ansicht_(ansicht), trenner_(locale_.decimalPoint().at(0)) {
    for (int achse = 0; achse < Achsanzahl; ++achse) {
        auto& texte = refTexte_[static_cast<std::size_t>(achse)];
        texte[refOk] = kanalText(QT_TRANSLATE_NOOP("Messzyklus", "Ref%1 OK"), achse);
        texte[refAnfahren] = kanalText(QT_TRANSLATE_NOOP("Messzyklus", "Ref%1 anfahren"), achse);
        texte[refFrage] = kanalText(QT_TRANSLATE_NOOP("Messzyklus", "Ref%1?"), achse);
    }
}

void Messzyklus::setLocale(const QLocale& locale) {
    locale_ = locale;
    trenner_ = locale_.decimalPoint().at(0);
}

void Messzyklus::lauf() {
    holen();
    verbindungPruefen();
    if (z_.Zyklenzaehler < zaehlerGrenze) {
        ++z_.Zyklenzaehler;
    }
    achswerteBerechnen();
    for (int achse = 0; achse < Achsanzahl; ++achse) {
        referenzmarken(achse);
    }
    for (int achse = 0; achse < Achsanzahl; ++achse) {
        ausgeben(achse);
    }
}

void Messzyklus::holen() {
    if (!z_.SeriellAktiv && z_.BibliothekAktiv && dienste_.sensorwerteHolen) {
        dienste_.sensorwerteHolen(z_);
    }
}

void Messzyklus::verbindungPruefen() {
    if (z_.Geraetestatus == 1.0 && z_.UsbVerbunden == 0) {
        usbGeraetMelden();
    } else if (z_.Zyklenzaehler == 0) {
        ersterLaufOhneGeraet();
    }
}

void Messzyklus::usbGeraetMelden() {
    if (z_.Firmwareversion > 0.0) {
        z_.UsbVerbunden = -1;
    }
    z_.Geraetename = geraetenameFuer(z_.ProduktId, z_.Geraetename);
    z_.Versionstext = versionstextFuer(z_.Firmwareversion);
    z_.PidText = pidTextFuer(z_.ProduktId);
    z_.Geraeteinfo = QCoreApplication::translate("Messzyklus", "%1: USB Version %2 PID %3")
                         .arg(z_.Geraetename, z_.Versionstext, z_.PidText);
    ansicht_.refKnoepfeFreigeben();
    ansicht_.statusZeigen(
        QCoreApplication::translate("Messzyklus", "%1 verbunden!").arg(z_.Geraetename));
}

void Messzyklus::ersterLaufOhneGeraet() {
    const QString com =
        dienste_.gespeicherterPort ? dienste_.gespeicherterPort() : QStringLiteral("Error");
    // A value that is not a whole number names no port.
    const auto nummer = parseWholeNumber(com);
    z_.ComClick = nummer && *nummer > 0 && *nummer <= std::numeric_limits<std::int32_t>::max()
                      ? static_cast<std::int32_t>(*nummer)
                      : 0;
    // A saved port comes back without a question; the box is looked for there first, and the
    // question follows only if none answers (see nachSelvaneFragen).
    if (z_.ComClick != 0 && dienste_.konfiguriertenPortOeffnen) {
        if (!dienste_.konfiguriertenPortOeffnen()) {
            nachSelvaneFragen(false);
        }
        return;
    }
    nachSelvaneFragen(true);
}

void Messzyklus::nachSelvaneFragen(bool statusZeigen) {
    if (z_.ComClick == 0 && dienste_.portsSuchen) {
        ansicht_.portlisteErgaenzen(dienste_.portsSuchen());
    }
    if (statusZeigen) {
        ansicht_.statusZeigen(
            QCoreApplication::translate("Messzyklus", "Kein Auswertegerät verbunden!"));
    }
    const Answer antwort = dienste_.meldungen.show(meldung::bestaetigen(
        QCoreApplication::translate("Messzyklus", selvaneFrageQuelle) + ohneGeraetHinweis_));
    if (antwort == Answer::Yes) {
        ansicht_.portdialogZeigen();
    }
}

void Messzyklus::achswerteBerechnen() {
    const bool skaliert = z_.ProduktId == produktIdSkaliert;
    for (int k = 0; k < Parameterkanaele; ++k) {
        double gelesen = z_.Rohwert[k].load(std::memory_order_relaxed);
        // The receive thread corrects each frame's counts once itself; correcting them again in
        // every cycle would turn a large count into another.
        const double roh = z_.SeriellAktiv ? gelesen : vorzeichenKorrigiert(gelesen);
        if (!z_.SeriellAktiv) {
            z_.Rohwert[k].compare_exchange_strong(gelesen, roh, std::memory_order_relaxed);
        }
        // The serial link smooths each report as it arrives; the sensor library's counts here.
        const double wert = z_.SeriellAktiv || k >= Achsanzahl ? roh : geglaettet(k, roh);
        z_.Messwert[k] = skaliert ? wert : wert * z_.Achsparameter[k].Periodenlaenge;
    }
    if (skaliert) {
        ansicht_.periodenlaengenSperren();
    }
    for (int achse = 0; achse < Achsanzahl; ++achse) {
        const double wert = z_.Messwert[achse];
        z_.Achswert[achse] = konfiguration_.umkehr[achse] ? -wert : wert;
    }
    if (konfiguration_.modus == Anzeigemodus::ZmitZoVerrechnet) {
        z_.Achswert[1] = z_.Achswert[1] + z_.Achswert[2];
    }
    if (konfiguration_.durchmesser) {
        z_.Achswert[0] = 2.0 * z_.Achswert[0];
    }
}

double Messzyklus::geglaettet(int achse, double roh) {
    const auto a = static_cast<std::size_t>(achse);
    if (!z_.Glaettung[a].load(std::memory_order_relaxed)) {
        glaettung_[a].zuruecksetzen();
        return roh;
    }
    return glaettung_[a].glaetten(roh);
}

void Messzyklus::referenzmarken(int achse) {
    const double status = z_.Refstatus[achse].load(std::memory_order_relaxed);
    if (status == refGefunden) {
        if (z_.RefOkAngezeigt[achse] == 0) {
            if (achse < 2) {
                ansicht_.ziffernfeldAuffrischen(achse);
            }
            z_.RefOkAngezeigt[achse] = -1;
            refBeschriftung(achse, refOk);
        }
        auto& parameter = z_.Achsparameter[achse];
        // While the user types a shift that is not (yet) a number, the last one stays in force.
        if (const auto shift = parseLongNumber(parameter_.Refverschiebung[achse], trenner_)) {
            parameter.Refverschiebung = *shift;
        }
        z_.Achswert[achse] = static_cast<double>(static_cast<long double>(z_.Achswert[achse]) +
                                                 parameter.Refverschiebung);
        z_.AnfahrenAngezeigt[achse] = 0;
    } else if (status == refLaeuft ||
               (z_.AnfahrenAngezeigt[achse] == 0 && z_.RefAngefordert[achse])) {
        refBeschriftung(achse, refAnfahren);
        z_.RefOkAngezeigt[achse] = 0;
        z_.AnfahrenAngezeigt[achse] = -1;
    } else {
        if (status == refUnbekannt) {
            refBeschriftung(achse, refFrage);
        }
        z_.RefOkAngezeigt[achse] = 0;
    }
}

void Messzyklus::ausgeben(int achse) {
    const auto a = static_cast<std::size_t>(achse);
    const double code = z_.Fehlercode[a];
    if (fehlerGiltFuer(code, z_.ProduktId)) {
        if (z_.FehlerAngezeigt[a] == 0) {
            z_.FehlerAngezeigt[a] = 1;
            ansicht_.layoutAnpassen();
        }
        ansicht_.fehlerZeigen(achse, *fehlertextFuer(code));
        return;
    }
    if (fehlertextFuer(code)) {
        // Supply and speed errors of other devices freeze the channel: its last value stays,
        // drawn so that nobody takes it for a live one.
        if (ausgaben_[a]) {
            ansicht_.wertZeigen(achse, ausgaben_[a]->zeile, Darstellung::Eingefroren);
        }
        return;
    }
    if (z_.FehlerAngezeigt[a] == 1) {
        ansicht_.layoutAnpassen();
        z_.FehlerAngezeigt[a] = 0;
    }
    const double nullpunkt = nullpunktwert_ ? nullpunktwert_(achse) : 0.0;
    bildschirmwert(z_, achse, nullpunkt);
    // INK, target and unit act on the shown value only; Achswert keeps the ABS value in mm.
    const double wert = anzeigewert(z_, konfiguration_, achse);
    const int stellen = stellenMm(achse);
    markenPruefen(achse, wert, stellen);
    const QString& zeile = ausgabezeile(achse, inEinheit(wert, konfiguration_.einheit),
                                        stellenIn(stellen, konfiguration_.einheit));
    ansicht_.wertZeigen(achse, zeile,
                        liefertWerte() && !kanalVeraltet(achse) ? Darstellung::Aktuell
                                                                : Darstellung::Veraltet);
}

// Only a device that answers makes a value current: the box with frames flowing, or the sensor
// library with its device present. Without either the counts are those of the start or of
// before.
bool Messzyklus::liefertWerte() const {
    if (z_.VerbindungVeraltet) {
        return false;
    }
    return z_.SeriellAktiv || (z_.BibliothekAktiv && z_.Geraetestatus == 1.0);
}

// An axis that adds channel 3 to channel 2 is as current as the older of the two.
bool Messzyklus::kanalVeraltet(int achse) const {
    const bool summe = achse == 1 && konfiguration_.modus == Anzeigemodus::ZmitZoVerrechnet;
    return z_.KanalVeraltet[static_cast<std::size_t>(achse)] || (summe && z_.KanalVeraltet[2]);
}

void Messzyklus::refBeschriftung(int achse, std::size_t text) {
    // Only a change goes to the button; most cycles repeat the caption.
    auto& gezeigt = refGezeigt_[static_cast<std::size_t>(achse)];
    if (gezeigt != text) {
        gezeigt = text;
        ansicht_.refBeschriftungSetzen(achse, refTexte_[static_cast<std::size_t>(achse)][text]);
    }
}

int Messzyklus::stellenMm(int achse) const {
    return roundHalfEven(z_.AnzeigeNachkommastellen[static_cast<std::size_t>(achse)]);
}

void Messzyklus::markenPruefen(int achse, double restMm, int stellen) {
    const auto a = static_cast<std::size_t>(achse);
    Achsmarken neu;
    neu.inkrementell = konfiguration_.inkrementell[a];
    if (z_.Ziel[a]) {
        neu.ziel = zieltext(achse, stellen);
        neu.stand = zielstandFuer(restMm, konfiguration_.zielband, konfiguration_.einheit, stellen);
    }
    if (neu != marken_[a]) {
        marken_[a] = std::move(neu);
        ansicht_.markenZeigen(achse, marken_[a]);
    }
}

const QString& Messzyklus::zieltext(int achse, int stellen) {
    const auto a = static_cast<std::size_t>(achse);
    const double ziel = *z_.Ziel[a];
    const Einheit einheit = konfiguration_.einheit;
    auto& t = zielausgaben_[a];
    if (!t || !gleicheBits(t->ziel, ziel) || t->stellen != stellen || t->einheit != einheit ||
        t->trenner != trenner_) {
        const QString text =
            QCoreApplication::translate("Messzyklus", "Ziel %1 %2")
                .arg(formatFixed(inEinheit(ziel, einheit), stellenIn(stellen, einheit), trenner_),
                     einheitText(einheit));
        t = Zielausgabe{ziel, stellen, einheit, trenner_, text};
    }
    return t->text;
}

const QString& Messzyklus::ausgabezeile(int achse, double wert, int stellen) {
    auto& a = ausgaben_[static_cast<std::size_t>(achse)];
    if (!a || !gleicheBits(a->wert, wert) || a->stellen != stellen || a->trenner != trenner_) {
        a = Ausgabe{wert, stellen, trenner_, ausgabezeileFuer(wert, stellen, trenner_)};
    }
    return a->zeile;
}

} // namespace drehen
