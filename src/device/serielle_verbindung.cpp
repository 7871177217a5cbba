#include "device/serielle_verbindung.h"

#include "platform/serial_ports.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>

namespace drehen {

namespace {

// What the status line says, per kind of device; %1 is the COM number.
struct Statustexte {
    const char* suche;
    const char* angeschlossen;
    const char* keineDaten;
    const char* getrennt;
    const char* nichtGefunden;
    const char* hierGefunden; // this kind found on a port chosen for the other
};

constexpr Statustexte selvaneTexte{
    QT_TRANSLATE_NOOP("SerielleVerbindung", "Suche Selvane an COM%1 …"),
    QT_TRANSLATE_NOOP("SerielleVerbindung", "Selvane an COM%1 angeschlossen!"),
    QT_TRANSLATE_NOOP("SerielleVerbindung", "Keine Daten von der Selvane an COM%1!"),
    QT_TRANSLATE_NOOP("SerielleVerbindung", "Selvane an COM%1 getrennt – neuer Versuch …"),
    QT_TRANSLATE_NOOP("SerielleVerbindung", "An COM%1 konnte keine Selvane gefunden werden"),
    QT_TRANSLATE_NOOP(
        "SerielleVerbindung",
        "An COM%1 sendet eine Selvane – unter „Einstellungen“ > „Serielle Schnittstelle“ als Gerät "
        "wählen"),
};

constexpr Statustexte adapterTexte{
    QT_TRANSLATE_NOOP("SerielleVerbindung", "Warte auf DRO-Adapter an COM%1 …"),
    QT_TRANSLATE_NOOP("SerielleVerbindung", "DRO-Adapter an COM%1 angeschlossen!"),
    QT_TRANSLATE_NOOP("SerielleVerbindung", "Keine Daten vom DRO-Adapter an COM%1!"),
    QT_TRANSLATE_NOOP("SerielleVerbindung", "DRO-Adapter an COM%1 getrennt – neuer Versuch …"),
    QT_TRANSLATE_NOOP("SerielleVerbindung", "An COM%1 sendet kein DRO-Adapter"),
    QT_TRANSLATE_NOOP(
        "SerielleVerbindung",
        "An COM%1 sendet ein DRO-Adapter – unter „Einstellungen“ > „Serielle Schnittstelle“ als "
        "Gerät wählen"),
};

const Statustexte& texteFuer(Geraeteart art) {
    return art == Geraeteart::Adapter ? adapterTexte : selvaneTexte;
}

} // namespace

SerielleVerbindung::SerielleVerbindung(Messzustand& zustand, SerielleAnsicht& ansicht,
                                       QString geraeteordner,
                                       std::function<std::string()> kennungsantwort)
    : zustand_(zustand), ansicht_(ansicht), geraeteordner_(std::move(geraeteordner)),
      kennungsantwort_(std::move(kennungsantwort)),
      melder_(std::make_unique<QSocketNotifier>(signal_.descriptor(), QSocketNotifier::Read)) {
    QObject::connect(melder_.get(), &QSocketNotifier::activated, melder_.get(),
                     [this] { meldungenAbholen(); });
}

SerielleVerbindung::~SerielleVerbindung() {
    schliessen();
}

bool SerielleVerbindung::portGewaehlt(int comNummer) {
    zustand_.ComClick = comNummer;
    ansicht_.statusZeigen(
        QCoreApplication::translate("SerielleVerbindung", "Schnittstelle COM%1  wird geöffnet!")
            .arg(comNummer));
    return InstallComClick();
}

bool SerielleVerbindung::InstallComClick() {
    schliessen();
    nummer_ = zustand_.ComClick;
    geoeffnet_ = wahl_;
    zaehler_.zuruecksetzen();
    const QString pfad = comGeraetepfad(geraeteordner_, nummer_);
    const bool geoeffnet = Porthandle.open(pfad, steuerleitungen(geoeffnet_));
    if (geoeffnet) {
        geraetepfad_ = pfad;
        zaehler_.baud = SerialPort::standardBaud;
        Empfangsthread = std::make_unique<TSerialThread>(
            Porthandle, TSerialThread::Verbindungsdaten{pfad, erwarteteKennung(), geoeffnet_},
            zustand_, zaehler_, [this](Verbindungsereignis e) { melden(e); },
            [this](std::string_view telegramm) { telegrammMerken(telegramm); },
            [this](std::optional<std::int64_t> drehzahl) { drehzahlMerken(drehzahl); },
            [this](std::optional<bool> beruehrt) { tasterMerken(beruehrt); });
    } else {
        ansicht_.statusZeigen(comText(
            Porthandle.busy()
                ? QT_TRANSLATE_NOOP("SerielleVerbindung",
                                    "COM%1 wird schon von einem anderen Programm benutzt")
                : QT_TRANSLATE_NOOP("SerielleVerbindung", "COM%1 konnte nicht geöffnet werden")));
        zustand_.ComClick = 0;
        ansicht_.refKnoepfeSchalten(false);
    }
    ansicht_.loeschenFreigeben();
    return geoeffnet;
}

std::string SerielleVerbindung::erwarteteKennung() const {
    std::string kennung = kennungsantwort_ ? kennungsantwort_() : std::string();
    return kennung.size() == static_cast<std::size_t>(Antwortlaenge) ? kennung
                                                                     : std::string(Kennungsantwort);
}

bool SerielleVerbindung::referenzAnfahren(int kanal) {
    // An adapter has no reference marks.
    if (!verbunden_ || adapter() || kanal < 1 || kanal > Achsanzahl || Empfangsthread == nullptr) {
        return false;
    }
    ansicht_.refBeschriftungSetzen(
        kanal - 1, QCoreApplication::translate("SerielleVerbindung", "Ref anfahren"));
    zustand_.Refstatus[static_cast<std::size_t>(kanal - 1)] = 0.0;
    zustand_.Refkanal = kanal;
    Empfangsthread->referenzAnfordern(kanal);
    if (referenzHinweis_) {
        referenzHinweis_ = false; // done as asked: the status no longer asks for it
        if (letztesEreignis_ == Verbindungsereignis::Aktiv ||
            letztesEreignis_ == Verbindungsereignis::DatenWieder) {
            angeschlossenZeigen();
        }
    }
    return true;
}

void SerielleVerbindung::schliessen() {
    const bool warOffen = Empfangsthread != nullptr;
    Empfangsthread.reset();
    Porthandle.close();
    geraetepfad_.clear();
    zaehler_.baud = 0;
    verbunden_ = false;
    referenzHinweis_ = false;
    {
        const std::lock_guard lock(mutex_);
        meldungen_.clear();
        letztesTelegramm_.reset();
        letzteDrehzahl_.reset();
        letzterTaster_.reset();
    }
    signal_.clear();
    // Whatever comes next, the counts are the closed link's last: no longer current.
    if (warOffen && zustand_.SeriellAktiv) {
        zustand_.VerbindungVeraltet = true;
    }
    if (warOffen && adapter()) {
        adapterfelderLoeschen();
        zustand_.KanalVeraltet = {};
    }
}

void SerielleVerbindung::adapterfelderLoeschen() {
    ansicht_.drehzahlZeigen(std::nullopt);
    ansicht_.tasterZeigen(std::nullopt);
}

void SerielleVerbindung::melden(Verbindungsereignis ereignis) {
    {
        const std::lock_guard lock(mutex_);
        meldungen_.push_back(ereignis);
    }
    signal_.notify();
}

void SerielleVerbindung::drehzahlMerken(std::optional<std::int64_t> drehzahl) {
    {
        const std::lock_guard lock(mutex_);
        letzteDrehzahl_ = drehzahl;
    }
    signal_.notify();
}

void SerielleVerbindung::tasterMerken(std::optional<bool> beruehrt) {
    {
        const std::lock_guard lock(mutex_);
        letzterTaster_ = beruehrt;
    }
    signal_.notify();
}

void SerielleVerbindung::telegrammMerken(std::string_view telegramm) {
    {
        const std::lock_guard lock(mutex_);
        letztesTelegramm_ = std::string(telegramm);
    }
    signal_.notify();
}

// Only the newest frame matters to the label, so frames that arrive while the user-interface
// thread is busy are skipped rather than queued; reports are all shown, in order.
void SerielleVerbindung::meldungenAbholen() {
    signal_.clear();
    std::vector<Verbindungsereignis> meldungen;
    std::optional<std::string> telegramm;
    std::optional<std::optional<std::int64_t>> drehzahl;
    std::optional<std::optional<bool>> taster;
    {
        const std::lock_guard lock(mutex_);
        meldungen.swap(meldungen_);
        telegramm.swap(letztesTelegramm_);
        drehzahl.swap(letzteDrehzahl_);
        taster.swap(letzterTaster_);
    }
    for (const auto e : meldungen) {
        ereignisZeigen(e);
    }
    if (drehzahl) {
        ansicht_.drehzahlZeigen(*drehzahl);
    }
    if (taster) {
        ansicht_.tasterZeigen(*taster);
    }
    if (telegramm) {
        ansicht_.telegrammZeigen(
            QString::fromLatin1(telegramm->data(), static_cast<qsizetype>(telegramm->size())));
    }
}

void SerielleVerbindung::ereignisZeigen(Verbindungsereignis ereignis) {
    if (ereignis == Verbindungsereignis::Kanaele) {
        kanaeleZeigen(); // a detail of the state the last event set, not a state of its own
        return;
    }
    letztesEreignis_ = ereignis;
    const Statustexte& texte = texteFuer(geoeffnet_.art);
    switch (ereignis) {
    case Verbindungsereignis::Suche:
        ansicht_.statusZeigen(comText(texte.suche));
        break;
    case Verbindungsereignis::Angeschlossen:
        referenzHinweis_ = referenzenVergessen() || referenzHinweis_;
        angeschlossenZeigen();
        ansicht_.schleifeFreigeben();
        break;
    case Verbindungsereignis::Aktiv:
        zustand_.SeriellAktiv = true;
        // Not current before the first frame: the counts are still those from before.
        zustand_.VerbindungVeraltet = true;
        verbunden_ = true;
        if (Empfangsthread != nullptr) {
            Empfangsthread->uebernahmeFreigeben();
        }
        if (adapter()) {
            zustand_.KanalVeraltet.fill(true); // each until its letter arrives
        }
        ansicht_.refKnoepfeSchalten(!adapter());
        break;
    case Verbindungsereignis::NichtGefunden:
        nichtGefunden();
        break;
    case Verbindungsereignis::KeineDaten:
        ansicht_.statusZeigen(comText(texte.keineDaten));
        zustand_.VerbindungVeraltet = true;
        break;
    case Verbindungsereignis::DatenWieder:
        angeschlossenZeigen();
        zustand_.VerbindungVeraltet = false;
        break;
    case Verbindungsereignis::Getrennt:
        ansicht_.statusZeigen(comText(texte.getrennt));
        zustand_.VerbindungVeraltet = verbunden_;
        if (adapter()) {
            adapterfelderLoeschen();
        }
        break;
    case Verbindungsereignis::Kanaele:
        break;
    }
}

void SerielleVerbindung::kanaeleZeigen() {
    const Kanallage lage = Empfangsthread != nullptr ? Empfangsthread->kanallage() : Kanallage{};
    for (std::size_t k = 0; k < zustand_.KanalVeraltet.size(); ++k) {
        zustand_.KanalVeraltet[k] = (lage.aktuell & (1U << k)) == 0;
    }
    if (letztesEreignis_ == Verbindungsereignis::DatenWieder) {
        angeschlossenZeigen();
    }
}

// A box that was away may have lost its count, so a reference found before no longer holds:
// it shows "Ref?" again and its shift is left off until the reference is run anew.
bool SerielleVerbindung::referenzenVergessen() {
    bool vergessen = false;
    for (std::size_t k = 0; k < Referenzkanaele; ++k) {
        if (zustand_.Refstatus[k].exchange(0.0) != Referenzgefunden) {
            continue;
        }
        vergessen = true;
        if (k < static_cast<std::size_t>(Achsanzahl)) {
            zustand_.AnfahrenAngezeigt[k] = -1; // straight to "Ref?", not by "anfahren"
        }
    }
    return vergessen;
}

void SerielleVerbindung::angeschlossenZeigen() {
    QString text = comText(texteFuer(geoeffnet_.art).angeschlossen);
    const int gefunden =
        adapter() && geoeffnet_.baudrate == BaudrateAutomatisch && Empfangsthread != nullptr
            ? Empfangsthread->befund().baudrate
            : 0;
    if (gefunden != 0) {
        text +=
            QCoreApplication::translate("SerielleVerbindung", " – %1 Baud erkannt").arg(gefunden);
    }
    if (referenzHinweis_) {
        text += QCoreApplication::translate("SerielleVerbindung", " – Referenz neu anfahren");
    }
    const Kanallage lage =
        adapter() && Empfangsthread != nullptr ? Empfangsthread->kanallage() : Kanallage{};
    if (lage.fehlend != 0) {
        text += QCoreApplication::translate("SerielleVerbindung", " – fehlt:");
        for (std::size_t k = 0; k < geoeffnet_.kanalbuchstaben.size(); ++k) {
            if ((lage.fehlend & (1U << k)) != 0) {
                text += QCoreApplication::translate("SerielleVerbindung", " „%1“ (Kanal %2)")
                            .arg(QLatin1Char(geoeffnet_.kanalbuchstaben[k]))
                            .arg(k + 1);
            }
        }
    }
    ansicht_.statusZeigen(text);
}

void SerielleVerbindung::nichtGefunden() {
    const Verbindungsbefund befund =
        Empfangsthread != nullptr ? Empfangsthread->befund() : Verbindungsbefund{};
    const std::string& fremd = befund.fremdeKennung;
    if (befund.fremdesGeraet) {
        ansicht_.statusZeigen(comText(texteFuer(*befund.fremdesGeraet).hierGefunden));
    } else if (befund.ohneGueltigeSaetze && geoeffnet_.baudrate == BaudrateAutomatisch) {
        ansicht_.statusZeigen(comText(QT_TRANSLATE_NOOP(
            "SerielleVerbindung",
            "An COM%1 kommen Daten ohne gültige Sätze, bei keiner Baudrate – Adapter und Kabel "
            "prüfen")));
    } else if (befund.ohneGueltigeSaetze) {
        ansicht_.statusZeigen(
            comText(
                QT_TRANSLATE_NOOP(
                    "SerielleVerbindung",
                    "An COM%1 kommen Daten ohne gültige Sätze – Baudrate prüfen (eingestellt %2)"))
                .arg(geoeffnet_.baudrate));
    } else if (fremd.empty()) {
        ansicht_.statusZeigen(comText(texteFuer(geoeffnet_.art).nichtGefunden));
    } else {
        ansicht_.statusZeigen(
            comText(QT_TRANSLATE_NOOP("SerielleVerbindung",
                                      "An COM%1 antwortet ein Gerät mit der Kennung „%2“"))
                .arg(QString::fromLatin1(fremd.data(), static_cast<qsizetype>(fremd.size()))));
    }
    zustand_.ComClick = 0;
    ansicht_.refKnoepfeSchalten(false);
    ansicht_.keineSelvaneGefunden();
}

QString SerielleVerbindung::comText(const char* vorlage) const {
    return QCoreApplication::translate("SerielleVerbindung", vorlage).arg(nummer_);
}

} // namespace drehen
