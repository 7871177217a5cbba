#pragma once

#include "common/glaettung.h"
#include "model/anzeigekonfiguration.h"
#include "model/messzustand.h"
#include "model/rohwert.h"
#include "readout/achsbefehle.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace drehen {

class MessageService;

// What one run of the cycle shows; the main window implements it. Axes are 0, 1, 2.
// How a readout value is drawn. Anything but Aktuell must not pass for a live reading.
enum class Darstellung {
    Aktuell,     // live; the error strip gets its normal colour
    Veraltet,    // the link delivers no data; the error strip gets its normal colour
    Eingefroren, // frozen by a device error: the last value, the error strip as it is
};

// The marks of an axis row beside its digits; all empty while no function is used.
struct Achsmarken {
    bool inkrementell = false;
    QString ziel; // "Ziel 25,000 mm" while a target is set
    Zielstand stand;

    bool operator==(const Achsmarken&) const = default;
};

class ZyklusAnsicht {
public:
    virtual ~ZyklusAnsicht() = default;
    virtual void statusZeigen(const QString& text) = 0;
    virtual void refKnoepfeFreigeben() = 0;
    virtual void refBeschriftungSetzen(int achse, const QString& text) = 0;
    virtual void ziffernfeldAuffrischen(int achse) = 0;
    // Draws the text right-aligned over the digits and colours the error strip red.
    virtual void fehlerZeigen(int achse, const QString& text) = 0;
    // Draws the readout line; the one way a value reaches the screen, current or not.
    virtual void wertZeigen(int achse, const QString& zeile, Darstellung darstellung) = 0;
    // Only a change of the marks comes here.
    virtual void markenZeigen(int achse, const Achsmarken& marken) {
        (void)achse;
        (void)marken;
    }
    virtual void layoutAnpassen() = 0;
    virtual void periodenlaengenSperren() = 0;
    virtual void portlisteErgaenzen(const QStringList& ports) = 0;
    virtual void portdialogZeigen() = 0;
};

struct ZyklusDienste {
    // The sensor library's fetch of every channel into the state.
    std::function<void(Messzustand&)> sensorwerteHolen;
    MessageService& meldungen;
    // The settings' COM key as it stands, "Error" where it is missing.
    std::function<QString()> gespeicherterPort;
    std::function<QStringList()> portsSuchen;
    // Opens the port the settings name and starts looking for the box there; false when the
    // port could not be opened.
    std::function<bool()> konfiguriertenPortOeffnen;
};

// The product id whose counts come already scaled and that reports supply and speed errors.
inline constexpr double produktIdSkaliert = 62166.0;

// Pure steps of the cycle, also used by tests and other parts.
QString geraetenameFuer(double produktId, const QString& bisher);
// Firmware in hundredths as "1.06": whole part, point, exactly two decimals.
QString versionstextFuer(double firmwareversion);
QString pidTextFuer(double produktId);
// The text a device error code shows, or none for a normal readout.
std::optional<QString> fehlertextFuer(double fehlercode);
// Whether the error is shown on this device; false means the channel is left alone this cycle.
bool fehlerGiltFuer(double fehlercode, double produktId);

// What the boxes that come when no device is found can offer, in the form the program runs in.
struct Hinweislage {
    bool installiert = false;
    bool demo = false;    // the demo was asked for
    QString fehlendeDemo; // with the demo: the substitute library it did not find
    QString bibliothek;   // the sensor library's file name
    QString handbuch;     // the manual's file, empty where none is installed
};

// Lines added to those boxes: how to try the program without a device and where the manual is.
QString ohneGeraetHinweis(const Hinweislage& lage);

inline constexpr const char* selvaneFrageQuelle = QT_TRANSLATE_NOOP(
    "Messzyklus", "Ist eine Selvane an einer Seriellen Schnittstelle angeschlossen ?");
// The German text; the box shows it in the program's language.
inline const QString selvaneFrage = QString::fromUtf8(selvaneFrageQuelle);

// The 10 ms measurement cycle: fetch, convert, reference marks, errors, readout output. The
// clock is not its business: the status bar keeps it running while the cycle stands.
class Messzyklus {
public:
    Messzyklus(Messzustand& zustand, const Anzeigekonfiguration& konfiguration,
               const Parametertexte& parameter, ZyklusDienste dienste, ZyklusAnsicht& ansicht);

    // One run; the caller stops the timer before and starts it again after.
    void lauf();
    // The question whether the interface box is attached, and the port dialog on yes; the
    // status line is left alone when it already says why no box was found.
    void nachSelvaneFragen(bool statusZeigen);

    // Value of the active zero point on an axis; none until a zero-point table is active.
    void setNullpunktwert(std::function<double(int achse)> quelle) {
        nullpunktwert_ = std::move(quelle);
    }
    void setLocale(const QLocale& locale);
    // Follows the question whether the interface box is attached.
    void setOhneGeraetHinweis(QString hinweis) { ohneGeraetHinweis_ = std::move(hinweis); }
    // The texts kept between cycles (the targets) are made again at the next cycle, as after a
    // change of language.
    void texteNeuBilden() { zielausgaben_.fill(std::nullopt); }

private:
    void holen();
    void verbindungPruefen();
    void usbGeraetMelden();
    void ersterLaufOhneGeraet();
    void achswerteBerechnen();
    double geglaettet(int achse, double roh);
    void referenzmarken(int achse);
    void ausgeben(int achse);
    bool liefertWerte() const;
    bool kanalVeraltet(int achse) const;
    const QString& ausgabezeile(int achse, double wert, int stellen);
    int stellenMm(int achse) const;
    void markenPruefen(int achse, double restMm, int stellen);
    const QString& zieltext(int achse, int stellen);
    void refBeschriftung(int achse, std::size_t text);

    Messzustand& z_;
    const Anzeigekonfiguration& konfiguration_;
    const Parametertexte& parameter_;
    ZyklusDienste dienste_;
    ZyklusAnsicht& ansicht_;
    std::function<double(int)> nullpunktwert_;
    QLocale locale_; // the user's, unless the program set another default
    QChar trenner_;
    QString ohneGeraetHinweis_;

    // The last formatted value per axis: a still scale needs no text work.
    struct Ausgabe {
        double wert = 0.0;
        int stellen = 0;
        QChar trenner;
        QString zeile;
    };
    std::array<std::optional<Ausgabe>, Achsanzahl> ausgaben_{};
    std::array<std::array<QString, 3>, Achsanzahl> refTexte_; // OK, anfahren, ?
    std::array<Achsmarken, Achsanzahl> marken_{};
    // The target text as last formatted: a target that stays needs no text work.
    struct Zielausgabe {
        double ziel = 0.0;
        int stellen = 0;
        Einheit einheit = Einheit::Millimeter;
        QChar trenner;
        QString text;
    };
    std::array<std::optional<Zielausgabe>, Achsanzahl> zielausgaben_{};
    std::array<std::optional<std::size_t>, Achsanzahl> refGezeigt_{};
    std::array<Glaettung, Achsanzahl> glaettung_{}; // the sensor library's counts
};

} // namespace drehen
