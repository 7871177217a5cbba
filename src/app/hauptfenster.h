#pragma once

#include "app/bedienung.h"
#include "app/ini_datei.h"
#include "app/programmform.h"
#include "app/sprache.h"
#include "common/nummernauswahl.h"
#include "common/qt_text_measure.h"
#include "device/serielle_verbindung.h"
#include "model/anzeigekonfiguration.h"
#include "model/messzustand.h"
#include "readout/hauptfenster_layout.h"
#include "readout/messzyklus.h"
#include "readout/schnittdaten.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QTimer;

namespace drehen {

class Achszeile;
class Clock;
struct GeleseneEinstellungen;
class Hauptmenue;
class MessageService;
class Sensorbibliothek;
class Statusleiste;
class TGeraetediagnose;
class TInfo;
class TKalibrieren;
class TKegel;
class TNullpunktdaten;
class TReferenzpunktverschiebungform;
class TSerielle_Schnittstelle_oeffnen;
class TTooldaten;
class TZielband;
class Touchanpassung;
class Zahlenblock;
class Zahlenblockanbindung;

// German, as tests compare them; the window shows them in the program's language.
inline constexpr const char* hauptfensterTitelQuelle =
    QT_TRANSLATE_NOOP("drehen::TAnzeige_1",
                      "Drehen für Auswertelektronik Merrin/Tessar/Ubrik/Wendal/Selvane V1.0.92.0");
inline constexpr const char* vorfuehrungZusatzQuelle =
    QT_TRANSLATE_NOOP("drehen::TAnzeige_1", " – Vorführung");
inline const QString hauptfensterTitel = QString::fromUtf8(hauptfensterTitelQuelle);
inline const QString vorfuehrungZusatz = QString::fromUtf8(vorfuehrungZusatzQuelle);
inline const QString hilfedateiName = QStringLiteral("Velmaro Drehen Hilfe Version 15.chm");

// What the main window needs from the program and the platform.
struct HauptfensterDienste {
    QString programmverzeichnis;
    Messzustand& zustand;
    Anzeigekonfiguration& konfiguration;
    Parametertexte& parameter;
    Sensorbibliothek& bibliothek;
    MessageService& meldungen;
    Clock& uhr;
    std::function<bool()> usbRuntimeVorhanden;
    std::function<QStringList()> portsSuchen;
    // False when nothing could open the file.
    std::function<bool(const QString& datei)> hilfeOeffnen;
    std::function<void()> anwendungBeenden;
    Ablageorte ablage;
    // The screen's size at start, for the offer of the touch layout; empty: never offered.
    std::function<QSize()> bildschirmgroesse;
};

// The windows the main window opens; they are created after it.
struct Nebenfenster {
    TNullpunktdaten* nullpunktdaten = nullptr;
    TReferenzpunktverschiebungform* parameter = nullptr;
    TTooldaten* tooldaten = nullptr;
    TInfo* info = nullptr;
    TKegel* kegel = nullptr;
    TSerielle_Schnittstelle_oeffnen* portdialog = nullptr;
    TKalibrieren* kalibrieren = nullptr;
    TGeraetediagnose* diagnose = nullptr;
};

// The main window: wires the axis rows, the menu, the status bar and the side windows to the
// cycle and the serial link, and runs start-up and quitting.
class TAnzeige_1 final : public QMainWindow, public ZyklusAnsicht, public SerielleAnsicht {
    Q_OBJECT
public:
    explicit TAnzeige_1(HauptfensterDienste dienste);
    ~TAnzeige_1() override;

    void fensterVerbinden(const Nebenfenster& fenster);

    void FormShow();
    void USB_Install();
    void SchleifeTimer();
    void EndeClick();
    // F1: the main window's own handler when it is active, the application's otherwise.
    void hilfeAnfordern(bool hauptfensterAktiv);
    // The system asks us to end: like a final yes to quitting, without questions.
    void beendenOhneFragen();

    // Loads the settings file and applies it (hauptfenster_einstellungen.cpp).
    void StartClick();
    // "Löschen": forget the serial port.
    void LoeschenClick();
    // "Auswählen …": the port dialog, also long after the start.
    void schnittstelleAuswaehlen();
    void Speichern1Click();

    void umbenennenClick(int achse);
    // "Kalibrieren …" of axis 0..2, and what it found: the period length through the axis
    // parameter dialog's check, the counting direction, then saved. False, nothing changed, when
    // the check refuses it.
    void kalibrierenZeigen(int achse);
    bool kalibrierungUebernehmen(int achse, const QString& periodentext, bool umkehr);

    // The axis commands, one function each, whatever calls them: buttons, menu, keys, a tap, the
    // number pad (hauptfenster_achsbefehle.cpp). Numbers are in the shown unit; set, zero and clear
    // act in the axis's active mode (ABS: set offset, INK: incremental zero). A text that is no
    // number or out of range is reported in the error box and false returned; nothing changes then.
    bool setzwertAnwenden(int achse, const QString& text); // "Setzen", the pad's "Übernehmen"
    void nullenClick(int achse);
    void setzversatzLoeschenClick(int achse); // "CE"
    void halbierenClick(int achse);           // "½"
    bool zielSetzenMit(int achse, const QString& text);
    void zielLoeschenClick(int achse);
    void inkUmschalten(int achse);
    void einheitSetzen(Einheit einheit);
    void einheitUmschalten();
    void zieltonSetzen(bool an);
    // One tick of the lathe numbers (their own timer, four a second): sample and show.
    void schnittdatenTakt();
    // "Einstellungen" > "Zielband …": the band in the shown unit, kept until "Speichern".
    void zielbandFragen();
    TZielband* zielbanddialog() const { return zielband_; }

    // The cycle pauses while a dialog needs the user, and runs again afterwards only once a device
    // has been found (its first reference button is enabled then).
    void schleifeAnhalten();
    void schleifeFortsetzen();

    // The selection column on the right: tool number (0) and zero-point number (1).
    const Nummernspalte& nummernspalte(int tabelle) const {
        return nummernspalten_[static_cast<std::size_t>(tabelle)];
    }

    // The active zero point's value on an axis, subtracted by every readout output.
    void setNullpunktwert(std::function<double(int achse)> quelle) {
        zyklus_.setNullpunktwert(std::move(quelle));
    }

    const IniDatei& einstellungen() const { return ini_; }
    QTimer* schleife() const { return Schleife; }
    Achszeile& zeile(int achse) const { return *zeilen_[static_cast<std::size_t>(achse)]; }
    Zahlenblock& zahlenblock() const { return *zahlenblock_; }
    Zahlenblockanbindung& zahlenblockanbindung() const { return *anbindung_; }
    Bedienung bedienung() const { return bedienung_; }
    // Switches the layout of every window and stores the choice.
    void bedienungSetzen(Bedienung bedienung);
    void vollbildUmschalten();
    QString statustext(int panel) const;
    Statusleiste& statusleiste() const { return *statusleiste_; }

    // ZyklusAnsicht
    void statusZeigen(const QString& text) override;
    void refKnoepfeFreigeben() override;
    void refBeschriftungSetzen(int achse, const QString& text) override;
    void ziffernfeldAuffrischen(int achse) override;
    void fehlerZeigen(int achse, const QString& text) override;
    void wertZeigen(int achse, const QString& zeile, Darstellung darstellung) override;
    void markenZeigen(int achse, const Achsmarken& marken) override;
    void layoutAnpassen() override;
    void periodenlaengenSperren() override;
    void portlisteErgaenzen(const QStringList& ports) override;
    void portdialogZeigen() override;

    // Lays the window out for its client size and fits every font.
    void FormResize();

    // SerielleAnsicht
    void refKnoepfeSchalten(bool frei) override;
    void loeschenFreigeben() override;
    void schleifeFreigeben() override;
    void telegrammZeigen(const QString& text) override;
    void keineSelvaneGefunden() override;
    void drehzahlZeigen(std::optional<std::int64_t> drehzahl) override;
    void tasterZeigen(std::optional<bool> beruehrt) override;
    std::string kennungsantwortLesen() const;
    SerielleVerbindung& verbindung() { return *verbindung_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void steuerelementeAnlegen();
    void menueVerbinden();
    void zeileVerbinden(Achszeile& zeile);
    void timerAnlegen();
    void entwurfsmasseAufnehmen();
    void layoutAnwenden(const Hauptfensterlayout& l);
    void fensterZeigen(QWidget* fenster);
    void infoZeigen();
    void parameterZeigen();
    QString ohneGeraetHinweisText() const;

    void modusSetzen(Anzeigemodus modus);
    void durchmesserUmschalten();
    void zaehlrichtungSetzen(int achse, bool umkehr);
    void achseUmbenannt(int achse, const QString& name);
    std::array<QString, Achsanzahl> achsnamen() const;

    void touchAnbietenWennKlein();
    void bedienungAnwenden();
    void schnittdatenZeigen();
    // Texts made once and kept (the unit, the targets, the lathe numbers) in the new language.
    void spracheNeuAnwenden();

    // hauptfenster_achsbefehle.cpp
    void setzenClick(int achse);
    void zielClick(int achse);
    void setzwertFragen(int achse);
    void referenzpunktClick(int achse);
    void achsfunktionenZeigen(int achse);

    // hauptfenster_einstellungen.cpp
    void parameterLesen(const GeleseneEinstellungen& e);
    void zahlenAusDialogUebernehmen();
    void einstellungenAnwenden(const GeleseneEinstellungen& e);
    void standardwerteAnwenden();
    void anzeigefunktionenAnwenden(const GeleseneEinstellungen& e);
    void dialogFehler(const QString& text);
    void spracheWaehlen(Sprachwahl wahl);
    void schreibfehlerMelden();

    HauptfensterDienste d_;
    IniDatei ini_;
    Nebenfenster fenster_;
    Messzyklus zyklus_;
    std::unique_ptr<SerielleVerbindung> verbindung_;
    QLabel* Label4 = nullptr;
    bool angezeigt_ = false;
    bool demoFehlt_ = false; // --demo found no substitute library
    bool beendet_ = false;
    bool gespeicherterPort_ = false; // the link looks for the box on the port the settings name
    bool zyklusLaeuft_ = false;

    QTimer* Timer1 = nullptr;
    QTimer* Schleife = nullptr;
    // The lathe numbers: at most four a second, apart from the 10 ms cycle.
    QTimer* schnittdatenTimer_ = nullptr;
    std::optional<double> drehzahl_;
    Schnittdatenrechner schnittdaten_;
    Hauptmenue* menue_ = nullptr;
    std::array<Achszeile*, Achsanzahl> zeilen_{};
    std::array<Nummernspalte, 2> nummernspalten_{};
    Statusleiste* statusleiste_ = nullptr;
    Zahlenblock* zahlenblock_ = nullptr;
    TZielband* zielband_ = nullptr; // made at its first use
    Zahlenblockanbindung* anbindung_ = nullptr;
    // The side windows' touch layout, one each; they belong to their windows.
    std::vector<QPointer<Touchanpassung>> touchfenster_;
    Bedienung bedienung_ = Bedienung::Maus;
    QWidget* client_ = nullptr;
    Entwurfsmasse entwurfsmasse_;
    QtTextMeasure messung_;
};

} // namespace drehen
