#include "device/serielle_verbindung.h"

#include "common/clock.h"
#include "platform/serial_ports.h"

#include <QSocketNotifier>
#include <algorithm>
#include <chrono>

namespace drehen {

namespace {

using namespace std::chrono_literals;

constexpr auto Kennungspause = 150ms;
constexpr auto Startpause = 250ms;
constexpr auto Nachstartpause = 100ms;
constexpr auto Referenzpause = 100ms;
// Only a safety net: stopping wakes the wait at once.
constexpr auto Leerlaufwartezeit = 250ms;

constexpr int Identifikationsversuche = 20;
constexpr int VersucheMitStandardrate = 11;
constexpr int Ersatzrate = 9600;
constexpr double Referenzgefunden = 16.0;
constexpr int hoechsterReferenzkanal = 4;

enum class Befehl : std::uint8_t {
    Kennung = 0x48,
    KennungFolge1 = 0x80,
    KennungFolge2 = 0x01,
    Start = 0x55,
    Referenz = 0x60,
};

constexpr std::uint8_t byteVon(Befehl befehl) {
    return static_cast<std::uint8_t>(befehl);
}

} // namespace

void Empfangsfelder::antwortSetzen(std::string text) {
    const std::lock_guard lock(mutex_);
    antworttext_ = std::move(text);
}

std::string Empfangsfelder::Antworttext() const {
    const std::lock_guard lock(mutex_);
    return antworttext_;
}

TSerialThread::TSerialThread(SerialPort& port, Empfangsfelder& felder, Messzustand& zustand,
                             Clock& uhr, Telegrammausgabe ausgabe)
    : port_(port), felder_(felder), zustand_(zustand), uhr_(uhr), ausgabe_(std::move(ausgabe)),
      thread_([this](const std::stop_token& halt) { Execute(halt); }) {}

TSerialThread::~TSerialThread() {
    thread_.request_stop();
    port_.interrupt();
    thread_.join();
}

void TSerialThread::Execute(const std::stop_token& halt) {
    while (!halt.stop_requested()) {
        ++felder_.counters.waits;
        if (port_.waitReadable(Leerlaufwartezeit) == WaitResult::Readable) {
            ReleaseEvent(halt);
        }
    }
}

// The first byte of a transmission only wakes us: it and anything older is thrown away, and
// the box sends the real content after a short pause.
void TSerialThread::ReleaseEvent(const std::stop_token& halt) {
    port_.discardInput();
    Empfangspuffer.clear();
    ++felder_.counters.portEvents;
    felder_.Telegrammlaenge = felder_.KennungAngefordert ? Antwortlaenge : Positionstelegrammlaenge;
    sammeln(halt);
    // A frame that ran into the next transmission leaves that one's rest behind. Waking on it
    // would take the following wake-up byte for content, and every frame after it would be off
    // by one: the readout would stand still while the slides move.
    port_.discardInput();
    felder_.EmpfangAbbrechen = false;
    if (halt.stop_requested()) {
        return;
    }
    if (felder_.KennungAngefordert) {
        antwortUebernehmen();
    } else {
        telegrammUebernehmen();
    }
    ++felder_.counters.telegrams;
}

bool TSerialThread::weiterSammeln(const std::stop_token& halt) const {
    const auto laenge = static_cast<std::size_t>(std::max(0, felder_.Telegrammlaenge.load()));
    return Empfangspuffer.size() < laenge && !felder_.EmpfangAbbrechen && !halt.stop_requested();
}

void TSerialThread::sammeln(const std::stop_token& halt) {
    while (weiterSammeln(halt)) {
        const auto byte = port_.readByte(Zeichenabstand);
        if (!byte) {
            return; // incomplete; never wait for the rest for ever
        }
        Empfangspuffer.push_back(static_cast<char>(*byte));
        referenzmarkeAbtrennen();
    }
}

void TSerialThread::referenzmarkeAbtrennen() {
    if (Empfangspuffer.front() != 'E') {
        return;
    }
    Empfangspuffer.erase(0, 1);
    const int kanal = zustand_.Refkanal;
    if (kanal >= 1 && kanal <= hoechsterReferenzkanal) {
        zustand_.Refstatus[static_cast<std::size_t>(kanal - 1)] = Referenzgefunden;
    }
}

void TSerialThread::antwortUebernehmen() {
    felder_.antwortSetzen(Empfangspuffer);
    uhr_.sleep(Kennungspause);
    felder_.KennungAngefordert = false;
}

void TSerialThread::telegrammUebernehmen() {
    if (Empfangspuffer.size() != static_cast<std::size_t>(Positionstelegrammlaenge)) {
        Empfangspuffer.clear();
    } else if (const auto werte = telegrammAuswerten(Empfangspuffer)) {
        for (std::size_t i = 0; i < werte->size(); ++i) {
            zustand_.Rohwert[i] = (*werte)[i];
        }
    }
    ausgabe_(Empfangspuffer);
}

SerielleVerbindung::SerielleVerbindung(Messzustand& zustand, SerielleAnsicht& ansicht, Clock& uhr,
                                       Clock& empfangsuhr, QString programmverzeichnis)
    : zustand_(zustand), ansicht_(ansicht), uhr_(uhr), empfangsuhr_(empfangsuhr),
      programmverzeichnis_(std::move(programmverzeichnis)),
      telegrammMelder_(
          std::make_unique<QSocketNotifier>(telegrammSignal_.descriptor(), QSocketNotifier::Read)) {
    QObject::connect(telegrammMelder_.get(), &QSocketNotifier::activated, telegrammMelder_.get(),
                     [this] { telegrammWeitergeben(); });
}

SerielleVerbindung::~SerielleVerbindung() {
    schliessen();
}

bool SerielleVerbindung::portGewaehlt(int comNummer) {
    zustand_.ComClick = comNummer;
    ansicht_.statusZeigen(QStringLiteral("Schnittstelle COM%1  wird geöffnet!").arg(comNummer));
    return InstallComClick();
}

bool SerielleVerbindung::InstallComClick() {
    schliessen();
    const int nummer = zustand_.ComClick;
    bool erkannt = false;
    if (!oeffnen(nummer)) {
        ansicht_.statusZeigen(QStringLiteral("COM%1 konnte nicht geöffnet werden").arg(nummer));
        zustand_.ComClick = 0;
        ansicht_.refKnoepfeSchalten(false);
    } else if (identifizieren()) {
        angeschlossen(nummer);
        erkannt = true;
    } else {
        nichtGefunden(nummer);
    }
    ansicht_.loeschenFreigeben();
    return erkannt;
}

bool SerielleVerbindung::oeffnen(int nummer) {
    if (!Porthandle.open(comGeraetepfad(programmverzeichnis_, nummer))) {
        return false;
    }
    // A reply left from an earlier port must not pass for this one's.
    felder_.antwortSetzen({});
    felder_.KennungAngefordert = false;
    felder_.EmpfangAbbrechen = false;
    felder_.Telegrammlaenge = Positionstelegrammlaenge;
    Empfangsthread = std::make_unique<TSerialThread>(
        Porthandle, felder_, zustand_, empfangsuhr_,
        [this](std::string telegramm) { telegrammMerken(std::move(telegramm)); });
    return true;
}

bool SerielleVerbindung::identifizieren() {
    for (int versuch = 1; versuch <= Identifikationsversuche; ++versuch) {
        if (versuch > VersucheMitStandardrate) {
            Porthandle.setBaud(Ersatzrate);
        }
        if (kennungAnfragen()) {
            return true;
        }
    }
    return false;
}

bool SerielleVerbindung::kennungAnfragen() {
    senden(byteVon(Befehl::Kennung));
    uhr_.sleep(Kennungspause);
    felder_.Telegrammlaenge = Antwortlaenge;
    felder_.KennungAngefordert = true;
    senden(byteVon(Befehl::KennungFolge1));
    senden(byteVon(Befehl::KennungFolge2));
    uhr_.sleep(Kennungspause);
    return felder_.Antworttext() == Kennungsantwort;
}

void SerielleVerbindung::angeschlossen(int nummer) {
    ansicht_.statusZeigen(QStringLiteral("Selvane an COM%1 angeschlossen!").arg(nummer));
    ansicht_.schleifeFreigeben();
    uhr_.sleep(Startpause);
    senden(byteVon(Befehl::Start));
    uhr_.sleep(Nachstartpause);
    zustand_.SeriellAktiv = true;
    verbunden_ = true;
    ansicht_.refKnoepfeSchalten(true);
}

void SerielleVerbindung::nichtGefunden(int nummer) {
    ansicht_.statusZeigen(
        QStringLiteral("An COM%1 konnte keine Selvane gefunden werden").arg(nummer));
    zustand_.ComClick = 0;
    ansicht_.refKnoepfeSchalten(false);
}

bool SerielleVerbindung::referenzAnfahren(int kanal) {
    if (!verbunden_ || kanal < 1 || kanal > Achsanzahl) {
        return false;
    }
    ansicht_.refBeschriftungSetzen(kanal - 1, QStringLiteral("Ref anfahren"));
    zustand_.Refstatus[static_cast<std::size_t>(kanal - 1)] = 0.0;
    zustand_.Refkanal = kanal;
    uhr_.sleep(Referenzpause);
    senden(byteVon(Befehl::Referenz));
    uhr_.sleep(Referenzpause);
    senden(static_cast<std::uint8_t>(byteVon(Befehl::Referenz) + kanal));
    uhr_.sleep(Referenzpause);
    return true;
}

void SerielleVerbindung::schliessen() {
    Porthandle.purge();
    felder_.EmpfangAbbrechen = true;
    Empfangsthread.reset();
    Porthandle.close();
    verbunden_ = false;
}

void SerielleVerbindung::senden(std::uint8_t byte) {
    // A failed write is not reported; the box simply does not answer.
    if (Porthandle.writeByte(byte)) {
        ++felder_.counters.bytesSent;
    }
}

void SerielleVerbindung::telegrammMerken(std::string telegramm) {
    {
        const std::lock_guard lock(telegrammMutex_);
        letztesTelegramm_ = std::move(telegramm);
    }
    telegrammSignal_.notify();
}

// Only the newest frame matters to the label, so frames that arrive while the user-interface
// thread is busy are skipped rather than queued.
void SerielleVerbindung::telegrammWeitergeben() {
    telegrammSignal_.clear();
    std::string telegramm;
    {
        const std::lock_guard lock(telegrammMutex_);
        telegramm = letztesTelegramm_;
    }
    ansicht_.telegrammZeigen(
        QString::fromLatin1(telegramm.data(), static_cast<qsizetype>(telegramm.size())));
}

} // namespace drehen
