#include "app/einstellungen.h"

#include "app/ini_datei.h"
#include "common/numbers.h"

#include <limits>

namespace drehen {

namespace {

const QString abschnittSchnittstelle = QStringLiteral("Schnittstelle");
const QString abschnittAnzeige = QStringLiteral("Anzeige");
const QString abschnittAchse1 = QStringLiteral("Achse 1");
const QString abschnittAchsenname = QStringLiteral("Achsenname");
const QString abschnittZaehlrichtung = QStringLiteral("Zählrichtung");
const QString abschnittRefverschiebung = QStringLiteral("Referenzpunktverschiebung");
const QString abschnittPeriodenlaenge = QStringLiteral("Periodenlänge");
const QString abschnittNachkommastelle = QStringLiteral("Nachkommastelle");
const QString firma = QStringLiteral("Kestrum UG (haftungsbeschränkt)");

constexpr std::array<const char*, Achsanzahl> achsnamenSchluessel{"1.", "2.", "3."};
constexpr std::array<const char*, 6> richtungsSchluessel{"Normal X", "Normal Y", "Normal Z",
                                                         "Umkehr X", "Umkehr Y", "Umkehr Z"};
constexpr std::array<const char*, 4> versionsSchluessel{"Kommentar", "Dateiversion DLL",
                                                        "Dateiversion EXE", "Produktversion EXE"};
constexpr std::array<char, Achsanzahl> achsbuchstaben{'X', 'Y', 'Z'};
// "Gerät" is stored in Windows-1252 like every name, so the Windows version's files match.
const QString geraetSchluessel = QStringLiteral("Gerät");
const QString baudSchluessel = QStringLiteral("Baudrate");
const QString impulsSchluessel = QStringLiteral("Impulse je Umdrehung");

std::array<QString, Achsanzahl> adapterkanalSchluessel() {
    std::array<QString, Achsanzahl> s;
    for (std::size_t k = 0; k < s.size(); ++k) {
        s[k] = QStringLiteral("Adapterkanal %1").arg(k + 1);
    }
    return s;
}

QString schluessel(const QString& abschnitt, int achse) {
    return abschnitt + QLatin1Char(' ') +
           QLatin1Char(achsbuchstaben[static_cast<std::size_t>(achse)]);
}

template <std::size_t N>
std::array<QString, N> lesenJe(const IniStand& ini, const QString& abschnitt,
                               const std::array<QString, N>& schluesselListe) {
    std::array<QString, N> werte;
    for (std::size_t i = 0; i < N; ++i) {
        werte[i] = ini.lesen(abschnitt, schluesselListe[i], fehlenderSchluessel);
    }
    return werte;
}

std::array<QString, Achsanzahl> achsschluessel(const QString& abschnitt) {
    std::array<QString, Achsanzahl> s;
    for (int a = 0; a < Achsanzahl; ++a) {
        s[static_cast<std::size_t>(a)] = schluessel(abschnitt, a);
    }
    return s;
}

template <std::size_t N> std::array<QString, N> texte(const std::array<const char*, N>& namen) {
    std::array<QString, N> s;
    for (std::size_t i = 0; i < N; ++i) {
        s[i] = QString::fromUtf8(namen[i]);
    }
    return s;
}

// Collects the writes of one save.
class Schreiber {
public:
    void operator()(const QString& abschnitt, const QString& schluesselName, const QString& wert) {
        eintraege_.push_back({abschnitt, schluesselName, wert});
    }
    template <std::size_t N>
    void alle(const QString& abschnitt, const std::array<QString, N>& namen,
              const std::array<QString, N>& werte) {
        for (std::size_t i = 0; i < N; ++i) {
            (*this)(abschnitt, namen[i], werte[i]);
        }
    }
    const std::vector<IniEintrag>& eintraege() const { return eintraege_; }

private:
    std::vector<IniEintrag> eintraege_;
};

QString wahrheit(bool wert) {
    return wert ? QStringLiteral("true") : QStringLiteral("false");
}

const QString einheitSchluessel = QStringLiteral("Einheit");
const QString zielbandSchluessel = QStringLiteral("Zielband");
const QString zieltonSchluessel = QStringLiteral("Zielton");
const QString zollText = QStringLiteral("Zoll");
const QString inkText = QStringLiteral("INK");

std::array<QString, Achsanzahl> zaehlweiseSchluessel() {
    return achsschluessel(QStringLiteral("Zählweise"));
}

std::array<QString, Achsanzahl> glaettungSchluessel() {
    return achsschluessel(QStringLiteral("Glättung"));
}

// The new [Anzeige] keys: written as words, read forgiving of case; anything else the default.
void anzeigefunktionenLesen(const IniStand& ini, GeleseneEinstellungen& e) {
    const auto gleich = [](const QString& a, const QString& b) {
        return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
    };
    e.einheit = gleich(ini.lesen(abschnittAnzeige, einheitSchluessel, {}), zollText)
                    ? Einheit::Zoll
                    : Einheit::Millimeter;
    const auto weisen = lesenJe(ini, abschnittAnzeige, zaehlweiseSchluessel());
    for (std::size_t a = 0; a < weisen.size(); ++a) {
        e.inkrementell[a] = gleich(weisen[a], inkText);
    }
    // Written with a point; a comma from a hand edit is read as well.
    QString band = ini.lesen(abschnittAnzeige, zielbandSchluessel, {}).trimmed();
    band.replace(QLatin1Char(','), QLatin1Char('.'));
    if (const auto wert = parseNumber(band, QLatin1Char('.')); wert && *wert > 0.0) {
        e.zielband = *wert;
    }
    e.zielton =
        einstellungsGanzzahl(ini.lesen(abschnittAnzeige, zieltonSchluessel, {})).value_or(0) != 0;
    const auto glaettung = lesenJe(ini, abschnittAnzeige, glaettungSchluessel());
    for (std::size_t a = 0; a < glaettung.size(); ++a) {
        e.glaettung[a] = einstellungsGanzzahl(glaettung[a]).value_or(0) != 0;
    }
}

void anzeigefunktionenSchreiben(Schreiber& schreiben, const ZuSpeichernde& w) {
    schreiben(abschnittAnzeige, einheitSchluessel,
              w.einheit == Einheit::Zoll ? zollText : QStringLiteral("mm"));
    std::array<QString, Achsanzahl> weisen;
    for (std::size_t a = 0; a < weisen.size(); ++a) {
        weisen[a] = w.inkrementell[a] ? inkText : QStringLiteral("ABS");
    }
    schreiben.alle(abschnittAnzeige, zaehlweiseSchluessel(), weisen);
    schreiben(abschnittAnzeige, zielbandSchluessel, formatGeneral(w.zielband, QLatin1Char('.')));
    schreiben(abschnittAnzeige, zieltonSchluessel,
              w.zielton ? QStringLiteral("1") : QStringLiteral("0"));
    std::array<QString, Achsanzahl> glaettung;
    for (std::size_t a = 0; a < glaettung.size(); ++a) {
        glaettung[a] = w.glaettung[a] ? QStringLiteral("1") : QStringLiteral("0");
    }
    schreiben.alle(abschnittAnzeige, glaettungSchluessel(), glaettung);
}

} // namespace

std::optional<long long> einstellungsGanzzahl(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    long long wert = 0;
    if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        wert = t.mid(2).toLongLong(&ok, 16);
    } else if (t.startsWith(QLatin1Char('$'))) {
        wert = t.mid(1).toLongLong(&ok, 16);
    } else if (const auto dezimal = parseWholeNumber(t)) {
        return dezimal;
    }
    return ok ? std::optional<long long>(wert) : std::nullopt;
}

std::int32_t comNummer(const QString& text) {
    const auto wert = parseWholeNumber(text);
    if (!wert || *wert < 0 || *wert > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(*wert);
}

GeleseneEinstellungen einstellungenLesen(const IniDatei& datei, QChar dezimaltrenner) {
    const IniStand ini = datei.laden();
    GeleseneEinstellungen e;
    e.com = ini.lesen(abschnittSchnittstelle, QStringLiteral("COM"), fehlenderSchluessel);
    e.geraetewahl =
        geraetewahlAusTexten({ini.lesen(abschnittSchnittstelle, geraetSchluessel, {}),
                              ini.lesen(abschnittSchnittstelle, baudSchluessel, {}),
                              lesenJe(ini, abschnittSchnittstelle, adapterkanalSchluessel()),
                              ini.lesen(abschnittSchnittstelle, impulsSchluessel, {})});
    e.anzeigemodus = ini.lesen(abschnittAnzeige, QStringLiteral("Anzeige"), fehlenderSchluessel);
    // Absent, empty or not a number: the diameter display stays on.
    const QString durchmesser = ini.lesen(abschnittAchse1, QStringLiteral("Durchmesser"), {});
    e.durchmesser = einstellungsGanzzahl(durchmesser).value_or(1) != 0;
    e.achsnamen = lesenJe(ini, abschnittAchsenname, texte(achsnamenSchluessel));
    e.zaehlrichtungen = lesenJe(ini, abschnittZaehlrichtung, texte(richtungsSchluessel));
    e.refverschiebung =
        lesenJe(ini, abschnittRefverschiebung, achsschluessel(abschnittRefverschiebung));
    e.periodenlaenge =
        lesenJe(ini, abschnittPeriodenlaenge, achsschluessel(abschnittPeriodenlaenge));
    e.nachkommastellen =
        lesenJe(ini, abschnittNachkommastelle, achsschluessel(abschnittNachkommastelle));
    // The Windows version wrote them as typed, with the writer's separator.
    for (auto* texte : {&e.refverschiebung, &e.periodenlaenge, &e.nachkommastellen}) {
        for (QString& text : *texte) {
            text = withDecimalSeparator(text, dezimaltrenner);
        }
    }
    anzeigefunktionenLesen(ini, e);
    return e;
}

bool einstellungenSchreiben(IniDatei& ini, const ZuSpeichernde& w) {
    Schreiber schreiben;
    schreiben(QStringLiteral("Info"), QStringLiteral("Firma"), firma);
    schreiben.alle(QStringLiteral("Versionsinfo"), texte(versionsSchluessel), w.versionsinfo);
    schreiben(abschnittAnzeige, QStringLiteral("Anzeige"), w.anzeigemodus);
    anzeigefunktionenSchreiben(schreiben, w);
    schreiben(abschnittAchse1, QStringLiteral("Durchmesser"),
              w.durchmesser ? QStringLiteral("1") : QStringLiteral("0"));
    schreiben.alle(abschnittAchsenname, texte(achsnamenSchluessel), w.achsnamen);
    schreiben(abschnittSchnittstelle, QStringLiteral("COM"), QString::number(w.com));
    schreiben(abschnittSchnittstelle, QStringLiteral("Info"), w.schnittstelleninfo);
    const Geraetewahltexte geraet = geraetewahlTexte(w.geraetewahl);
    schreiben(abschnittSchnittstelle, geraetSchluessel, geraet.geraet);
    schreiben(abschnittSchnittstelle, baudSchluessel, geraet.baudrate);
    schreiben.alle(abschnittSchnittstelle, adapterkanalSchluessel(), geraet.kanaele);
    schreiben(abschnittSchnittstelle, impulsSchluessel, geraet.impulse);
    std::array<QString, 6> richtungen;
    for (std::size_t i = 0; i < richtungen.size(); ++i) {
        richtungen[i] = wahrheit(w.zaehlrichtungen[i]);
    }
    schreiben.alle(abschnittZaehlrichtung, texte(richtungsSchluessel), richtungen);
    schreiben.alle(abschnittRefverschiebung, achsschluessel(abschnittRefverschiebung),
                   w.refverschiebung);
    schreiben.alle(abschnittPeriodenlaenge, achsschluessel(abschnittPeriodenlaenge),
                   w.periodenlaenge);
    schreiben.alle(abschnittNachkommastelle, achsschluessel(abschnittNachkommastelle),
                   w.nachkommastellen);
    return ini.schreibenAlle(schreiben.eintraege());
}

QString gespeicherterPort(const IniDatei& ini) {
    return ini.lesen(abschnittSchnittstelle, QStringLiteral("COM"), fehlenderSchluessel);
}

} // namespace drehen
