#pragma once

#include "app/programmform.h"
#include "device/sensorbibliothek.h"
#include "model/anzeigekonfiguration.h"
#include "model/messzustand.h"

#include <QSize>
#include <QString>
#include <functional>
#include <memory>

namespace drehen {

class Clock;
class MessageService;
class TAnzeige_1;
class TGeraetediagnose;
class TInfo;
class TKalibrieren;
class TKegel;
class TNullpunktdaten;
class TReferenzpunktverschiebungform;
class TSerielle_Schnittstelle_oeffnen;
class TTooldaten;

// What the program takes from the system; tests hand in their own.
struct Plattform {
    MessageService& meldungen;
    Clock& uhr;
    std::function<bool()> usbRuntimeVorhanden;
    std::function<QStringList(const QString& geraeteordner)> portsSuchen;
    // False when nothing could open the file.
    std::function<bool(const QString& datei)> hilfeOeffnen;
    std::function<void()> anwendungBeenden;
    // Empty when the user may open the port of a list entry, else why not.
    std::function<QString(const QString& eintrag)> portzugriffPruefen;
    // The screen's size at start, for the offer of the touch layout; empty: never offered.
    std::function<QSize()> bildschirmgroesse;
};

// The composition root: owns the state and creates every window once, in the fixed order.
class Anwendung {
public:
    // The portable form in `programmverzeichnis`.
    Anwendung(const QString& programmverzeichnis, Plattform plattform);
    Anwendung(const Ablageorte& orte, Plattform plattform);
    ~Anwendung();

    // Shows the main window maximised, or on the whole screen; the start-up step follows on its
    // own.
    void starten(bool vollbild = false);

    Messzustand& zustand() { return zustand_; }
    Anzeigekonfiguration& konfiguration() { return konfiguration_; }
    Parametertexte& parameter() { return parameter_; }
    TAnzeige_1& hauptfenster() { return *hauptfenster_; }
    TNullpunktdaten& nullpunktdaten() { return *nullpunktdaten_; }
    TTooldaten& tooldaten() { return *tooldaten_; }
    TInfo& info() { return *info_; }
    TReferenzpunktverschiebungform& parameterdialog() { return *parameterdialog_; }
    TSerielle_Schnittstelle_oeffnen& portdialog() { return *portdialog_; }
    TKalibrieren& kalibrieren() { return *kalibrieren_; }
    TGeraetediagnose& diagnose() { return *diagnose_; }
    const Ablageorte& ablageorte() const { return orte_; }

private:
    void dateiordnerVerbinden();

    Ablageorte orte_;
    Messzustand zustand_;
    Anzeigekonfiguration konfiguration_;
    Parametertexte parameter_;
    Sensorbibliothek bibliothek_;

    std::unique_ptr<TAnzeige_1> hauptfenster_;
    std::unique_ptr<TNullpunktdaten> nullpunktdaten_;
    std::unique_ptr<TReferenzpunktverschiebungform> parameterdialog_;
    std::unique_ptr<TTooldaten> tooldaten_;
    std::unique_ptr<TInfo> info_;
    std::unique_ptr<TKegel> kegel_;
    std::unique_ptr<TSerielle_Schnittstelle_oeffnen> portdialog_;
    std::unique_ptr<TKalibrieren> kalibrieren_;
    std::unique_ptr<TGeraetediagnose> diagnose_;
};

} // namespace drehen
