#include "app/anwendung.h"

#include "app/hauptfenster.h"
#include "app/info_fenster.h"
#include "device/port_dialog.h"
#include "dialogs/kegel_fenster.h"
#include "dialogs/parameter_dialog.h"
#include "tools/tooldaten_fenster.h"
#include "zeropoints/nullpunktdaten_fenster.h"

namespace drehen {

Anwendung::Anwendung(const QString& programmverzeichnis, Plattform plattform) {
    zustand_.Programmverzeichnis = programmverzeichnis;
    auto portsSuchen = [suche = std::move(plattform.portsSuchen), programmverzeichnis] {
        return suche ? suche(programmverzeichnis) : QStringList{};
    };
    hauptfenster_ = std::make_unique<TAnzeige_1>(HauptfensterDienste{
        programmverzeichnis, zustand_, konfiguration_, parameter_, bibliothek_, plattform.meldungen,
        plattform.uhr, std::move(plattform.usbRuntimeVorhanden), std::move(portsSuchen),
        std::move(plattform.hilfeOeffnen), std::move(plattform.anwendungBeenden)});
    nullpunktdaten_ = std::make_unique<TNullpunktdaten>();
    parameterdialog_ = std::make_unique<TReferenzpunktverschiebungform>(
        ParameterdialogDienste{zustand_,
                               parameter_,
                               plattform.meldungen,
                               [this] {
                                   hauptfenster_->Speichern1Click();
                                   hauptfenster_->StartClick();
                               },
                               [this] {
                                   hauptfenster_->raise();
                                   hauptfenster_->activateWindow();
                                   hauptfenster_->repaint();
                               },
                               {}});
    tooldaten_ = std::make_unique<TTooldaten>();
    info_ = std::make_unique<TInfo>();
    kegel_ = std::make_unique<TKegel>();
    portdialog_ = std::make_unique<TSerielle_Schnittstelle_oeffnen>();
    hauptfenster_->fensterVerbinden({nullpunktdaten_.get(), parameterdialog_.get(),
                                     tooldaten_.get(), info_.get(), kegel_.get(),
                                     portdialog_.get()});
}

Anwendung::~Anwendung() = default;

void Anwendung::starten() {
    hauptfenster_->showMaximized();
}

} // namespace drehen
