#pragma once

#include "app/ini_datei.h"
#include "app/programmform.h"
#include "common/nummernauswahl.h"
#include "common/qt_text_measure.h"
#include "device/serielle_verbindung.h"
#include "readout/anzeigekonfiguration.h"
#include "readout/hauptfenster_layout.h"
#include "readout/messzustand.h"
#include "readout/messzyklus.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTimer;

namespace drehen {

class Clock;
struct GeleseneEinstellungen;
class MessageService;
class Sensorbibliothek;
class TInfo;
class TKegel;
class TNullpunktdaten;
class TReferenzpunktverschiebungform;
class TSerielle_Schnittstelle_oeffnen;
class TTooldaten;
class Ziffernfeld;

inline const QString hauptfensterTitel =
    QStringLiteral("Drehen für Auswertelektronik Merrin/Tessar/Ubrik/Wendal/Selvane V1.0.92.0");
inline const QString hilfedateiName = QStringLiteral("Velmaro Drehen Hilfe Version 15.chm");
inline const QString vorfuehrungZusatz = QStringLiteral(" – Vorführung");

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
    std::function<void(const QString& datei)> hilfeOeffnen;
    std::function<void()> anwendungBeenden;
    Ablageorte ablage;
};

// The windows the main window opens; they are created after it.
struct Nebenfenster {
    TNullpunktdaten* nullpunktdaten = nullptr;
    TReferenzpunktverschiebungform* parameter = nullptr;
    TTooldaten* tooldaten = nullptr;
    TInfo* info = nullptr;
    TKegel* kegel = nullptr;
    TSerielle_Schnittstelle_oeffnen* portdialog = nullptr;
};

// The controls of one axis row; the three rows are built from one table.
struct Achszeile {
    QWidget* anzeige = nullptr;
    QFrame* panel = nullptr;
    QLabel* buchstabe = nullptr;
    QLineEdit* umbenennen = nullptr;
    Ziffernfeld* paintBox = nullptr;
    QPushButton* hotkey = nullptr;
    QPushButton* loeschen = nullptr;
    QComboBox* setzwert = nullptr;
    QPushButton* setzen = nullptr;
    QPushButton* nullen = nullptr;
    QPushButton* referenz = nullptr;
    QFrame* fehler = nullptr;
};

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
    void Hilfe1Click();
    void Info1Click();
    // F1: the main window's own handler when it is active, the application's otherwise.
    void hilfeAnfordern(bool hauptfensterAktiv);
    // The system asks us to end: like a final yes to quitting, without questions.
    void beendenOhneFragen();

    void StartClick();
    // "Löschen": forget the serial port.
    void LoeschenClick();
    void Speichern1Click();
    void ReferenzpunktverschiebungClick();

    // The command rows, one handler each for the three axes 0..2.
    void setzenClick(int achse);
    void nullenClick(int achse);
    void setzversatzLoeschenClick(int achse);
    void referenzpunktClick(int achse);
    void hotkeyClick(int achse);
    void setzwertExit(int achse);

    // Renaming an axis through the box over its label.
    void umbenennenClick(int achse);
    void umbenennenExit(int achse);

    void X1Click();
    void XZ1Click();
    void XZZo1Click();
    void XZalle1Click();
    void Durchmesser1Click();
    void zaehlrichtungSetzen(int achse, bool umkehr);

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
    const Achszeile& zeile(int achse) const { return zeilen_[static_cast<std::size_t>(achse)]; }
    QString statustext(int panel) const;

    // ZyklusAnsicht
    void uhrzeitZeigen(const QString& text) override;
    void statusZeigen(const QString& text) override;
    void refKnoepfeFreigeben() override;
    void refBeschriftungSetzen(int achse, const QString& text) override;
    void ziffernfeldAuffrischen(int achse) override;
    void fehlerZeigen(int achse, const QString& text) override;
    void wertZeigen(int achse, const QString& zeile, Darstellung darstellung) override;
    void layoutAnpassen() override;

    // Lays the window out for its client size and fits every font.
    void FormResize();
    void periodenlaengenSperren() override;
    void portlisteErgaenzen(const QStringList& ports) override;
    void portdialogZeigen() override;

    // SerielleAnsicht
    void refKnoepfeSchalten(bool frei) override;
    void loeschenFreigeben() override;
    void schleifeFreigeben() override;
    void telegrammZeigen(const QString& text) override;
    void keineSelvaneGefunden() override;
    std::string kennungsantwortLesen() const;
    SerielleVerbindung& verbindung() { return *verbindung_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void menueAnlegen();
    void steuerelementeAnlegen();
    void rechteSpalteAnlegen(QWidget* client);
    void achszeileAnlegen(QWidget* client, int achse);
    void statusleisteAnlegen(QWidget* client);
    void modusSetzen(Anzeigemodus modus);
    void parameterLesen(const GeleseneEinstellungen& e);
    void zahlenAusDialogUebernehmen();
    void einstellungenAnwenden(const GeleseneEinstellungen& e);
    void standardwerteAnwenden();
    void dialogFehler(const QString& text);
    void beschriftungenNeu();
    void buchstabeAnpassen(int achse);
    QString achsname(int achse) const;
    void befehlszeileVerbinden(int achse);
    void fehlerleisteFaerben(int achse, bool fehler);
    void entwurfsmasseAufnehmen();
    void layoutAnwenden(const Hauptfensterlayout& l);
    void zeileZeigen(int achse, const QString& zeile);

    HauptfensterDienste d_;
    IniDatei ini_;
    Nebenfenster fenster_;
    Messzyklus zyklus_;
    std::unique_ptr<SerielleVerbindung> verbindung_;
    QLabel* Label4 = nullptr;
    bool angezeigt_ = false;
    bool beendet_ = false;
    bool gespeicherterPort_ = false; // the link looks for the box on the port the settings name
    bool zyklusLaeuft_ = false;

    QTimer* Timer1 = nullptr;
    QTimer* Schleife = nullptr;
    std::array<Achszeile, Achsanzahl> zeilen_{};
    std::array<QLabel*, 2> statusPanels_{};
    std::array<std::optional<bool>, Achsanzahl> leisteRot_{}; // error strip red, as last coloured

    QAction* Loeschen = nullptr;
    std::array<QAction*, 4> modusEintraege_{}; // X1, XZ1, XZZo1, XZalle1
    QAction* Durchmesser1 = nullptr;
    std::array<QAction*, Achsanzahl> normalEintraege_{};
    std::array<QAction*, Achsanzahl> umkehrEintraege_{};
    std::array<QAction*, Achsanzahl> umbenennenEintraege_{};
    std::array<QMenu*, Achsanzahl> zaehlrichtungMenues_{};
    QAction* XZalle1 = nullptr;

    std::array<Nummernspalte, 2> nummernspalten_{};
    QStatusBar* StatusBar1 = nullptr;
    QWidget* client_ = nullptr;
    Entwurfsmasse entwurfsmasse_;
    std::array<int, Achsanzahl> panelOben_{};
    QtTextMeasure messung_;
};

} // namespace drehen
