#include "app/anwendung.h"

#include "app/bedienung.h"
#include "app/hauptfenster.h"
#include "app/info_fenster.h"
#include "app/ordnergedaechtnis.h"
#include "app/programmsymbol.h"
#include "common/hilfe.h"
#include "device/geraetediagnose_fenster.h"
#include "device/port_dialog.h"
#include "dialogs/kalibrier_fenster.h"
#include "dialogs/kegel_fenster.h"
#include "dialogs/parameter_dialog.h"
#include "platform/b_achse.h"
#include "platform/webadresse.h"
#include "tools/tooldaten_fenster.h"
#include "tools/werkzeugauswahl.h"
#include "zeropoints/nullpunktauswahl.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>

namespace drehen {

Anwendung::Anwendung(const QString& programmverzeichnis, Plattform plattform)
    : Anwendung(ablageorteBestimmen(Programmform::Portabel, programmverzeichnis, false, {}),
                std::move(plattform)) {}

Anwendung::Anwendung(const Ablageorte& orte, Plattform plattform) : orte_(orte) {
    // A steady caret: a blinking one repaints its box twice a second, also at rest, and is no
    // easier to find from across the workshop.
    QApplication::styleHints()->setCursorFlashTime(0);
    // Every window without an icon of its own shows the application's.
    QApplication::setWindowIcon(programmsymbol(orte_.form, orte_.programmverzeichnis));
    const QString& programmverzeichnis = orte_.programmverzeichnis;
    zustand_.Programmverzeichnis = programmverzeichnis;
    auto portsSuchen = [suche = std::move(plattform.portsSuchen), ordner = orte_.geraeteordner] {
        return suche ? suche(ordner) : QStringList{};
    };
    hauptfenster_ = std::make_unique<TAnzeige_1>(HauptfensterDienste{
        programmverzeichnis, zustand_, konfiguration_, parameter_, bibliothek_, plattform.meldungen,
        plattform.uhr, std::move(plattform.usbRuntimeVorhanden), std::move(portsSuchen),
        std::move(plattform.hilfeOeffnen), std::move(plattform.anwendungBeenden), orte_,
        std::move(plattform.bildschirmgroesse)});
    auto hauptfensterNachVorn = [this] {
        hauptfenster_->raise();
        hauptfenster_->activateWindow();
        hauptfenster_->repaint();
    };
    const EditorRueckrufe editorRueckrufe{[this] { hauptfenster_->schleifeAnhalten(); },
                                          [this] { hauptfenster_->schleifeFortsetzen(); },
                                          [this, hauptfensterNachVorn] {
                                              hauptfenster_->show();
                                              hauptfensterNachVorn();
                                          },
                                          bAchseOben};
    nullpunktdaten_ = std::make_unique<TNullpunktdaten>(zustand_, plattform.meldungen,
                                                        programmverzeichnis, editorRueckrufe);
    nullpunktdaten_->nullpunktspalteAnschliessen(hauptfenster_->nummernspalte(1));
    hauptfenster_->setNullpunktwert(
        [auswahl = QPointer<Nullpunktauswahl>(nullpunktdaten_->nullpunktauswahl())](int achse) {
            return auswahl ? auswahl->Nullpunkt_tabelle_berechnenClick(achse) : 0.0;
        });
    parameterdialog_ = std::make_unique<TReferenzpunktverschiebungform>(
        ParameterdialogDienste{zustand_, parameter_, plattform.meldungen,
                               [this] {
                                   hauptfenster_->Speichern1Click();
                                   hauptfenster_->StartClick();
                               },
                               hauptfensterNachVorn, bAchseOben});
    tooldaten_ = std::make_unique<TTooldaten>(zustand_, plattform.meldungen, programmverzeichnis,
                                              editorRueckrufe);
    tooldaten_->werkzeugspalteAnschliessen(hauptfenster_->nummernspalte(0));
    info_ = std::make_unique<TInfo>(InfoDienste{
        zustand_, [this] { return hauptfenster_->statustext(0); }, hauptfensterNachVorn, bAchseOben,
        webadresseOeffnen, orte_.sensorbibliotheken.value(0), orte_.handbuch});
    dateiordnerVerbinden();
    kegel_ = std::make_unique<TKegel>(plattform.meldungen);
    portdialog_ = std::make_unique<TSerielle_Schnittstelle_oeffnen>();
    portdialog_->setZugriffPruefen(plattform.meldungen, std::move(plattform.portzugriffPruefen));
    // New windows are made for a finger in both layouts.
    kalibrieren_ = std::make_unique<TKalibrieren>(KalibrierDienste{
        zustand_, plattform.meldungen,
        [this](int achse, const QString& periodentext, bool umkehr) {
            return hauptfenster_->kalibrierungUebernehmen(achse, periodentext, umkehr);
        },
        touchMindesthoehe});
    diagnose_ = std::make_unique<TGeraetediagnose>(hauptfenster_->verbindung(), touchMindesthoehe);
    hauptfenster_->fensterVerbinden({nullpunktdaten_.get(), parameterdialog_.get(),
                                     tooldaten_.get(), info_.get(), kegel_.get(), portdialog_.get(),
                                     kalibrieren_.get(), diagnose_.get()});
    hilfe::schluesselSetzen(*hauptfenster_, hilfe::Wilkommen);
    hilfe::schluesselSetzen(*nullpunktdaten_, hilfe::Nullpunkttabelle);
    hilfe::schluesselSetzen(*parameterdialog_, hilfe::Einstellungen);
    hilfe::schluesselSetzen(*tooldaten_, hilfe::Tooltabelle);
}

Anwendung::~Anwendung() = default;

void Anwendung::dateiordnerVerbinden() {
    // The portable form keeps the Windows version's start in the program folder.
    if (orte_.form != Programmform::Installiert) {
        return;
    }
    auto gedaechtnis =
        std::make_shared<Ordnergedaechtnis>(orte_.einstellungsdatei, orte_.dokumentenordner);
    const auto verbinden = [&gedaechtnis](Tabelleneditor& editor, const QString& art) {
        editor.setDateiordner(
            [gedaechtnis, art] { return gedaechtnis->startordner(art); },
            [gedaechtnis, art](const QString& datei) { gedaechtnis->merken(art, datei); });
    };
    verbinden(*tooldaten_, ordnerTooldaten);
    verbinden(*nullpunktdaten_, ordnerNullpunktdaten);
}

void Anwendung::starten(bool vollbild) {
    // Without a window manager "maximised" means nothing; the screen's size still applies.
    if (const QScreen* bildschirm = hauptfenster_->screen()) {
        hauptfenster_->setGeometry(bildschirm->availableGeometry());
    }
    if (vollbild) {
        hauptfenster_->showFullScreen();
    } else {
        hauptfenster_->showMaximized();
    }
}

} // namespace drehen
