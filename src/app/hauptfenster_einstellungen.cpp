// Loading, applying and saving the settings file: the main window's share of it, since the
// menu's check marks, the axis names and the parameter dialog's boxes are its working store.
#include "app/einstellungen.h"
#include "app/hauptfenster.h"
#include "app/hauptmenue.h"
#include "app/sprache.h"
#include "common/dateiersatz.h"
#include "common/message_service.h"
#include "common/numbers.h"
#include "device/port_dialog.h"
#include "device/sensorbibliothek.h"
#include "dialogs/parameter_dialog.h"
#include "readout/achszeile.h"

#include <QDir>
#include <QTimer>

namespace drehen {

void TAnzeige_1::StartClick() {
    Timer1->stop();
    TReferenzpunktverschiebungform& dialog = *fenster_.parameter;
    for (int k = 0; k < Parameterkanaele; ++k) {
        dialog.PeriodenlaengeExit(k);
    }
    for (int k = 0; k < Parameterkanaele; ++k) {
        dialog.NachkommastelleExit(k);
    }
    const GeleseneEinstellungen e = einstellungenLesen(ini_, systemDecimalSeparator());
    // Read again after the parameter dialog's save: a device chosen since and running stays.
    if (!verbindung_->offen()) {
        verbindung_->setGeraetewahl(e.geraetewahl);
        if (fenster_.portdialog != nullptr) {
            fenster_.portdialog->setGeraetewahl(e.geraetewahl);
        }
    }
    d_.konfiguration.durchmesser = e.durchmesser;
    menue_->durchmesserAnzeigen(e.durchmesser);
    menue_->spracheAnzeigen(gespeicherteSprachwahl(ini_));
    parameterLesen(e);
    const bool anwenden = e.anzeigemodus != fehlenderSchluessel;
    if (anwenden) {
        if (e.com != fehlenderSchluessel) {
            d_.zustand.ComClick = comNummer(e.com);
        }
        dialog.letzteTexteUebernehmen();
        zahlenAusDialogUebernehmen();
    }
    for (std::size_t k = 0; k < Parameterkanaele; ++k) {
        d_.zustand.AnzeigeNachkommastellen[k] = d_.zustand.Achsparameter[k].Nachkommastellen;
    }
    if (anwenden) {
        einstellungenAnwenden(e);
    } else {
        standardwerteAnwenden();
    }
    anzeigefunktionenAnwenden(e);
}

void TAnzeige_1::anzeigefunktionenAnwenden(const GeleseneEinstellungen& e) {
    einheitSetzen(e.einheit);
    for (int a = 0; a < Achsanzahl; ++a) {
        const auto i = static_cast<std::size_t>(a);
        d_.konfiguration.inkrementell[i] = e.inkrementell[i];
        menue_->inkAnzeigen(a, e.inkrementell[i]);
    }
    d_.konfiguration.zielband = e.zielband;
    zieltonSetzen(e.zielton);
    for (int a = 0; a < Achsanzahl; ++a) {
        fenster_.parameter->glaettungSetzen(a, e.glaettung[static_cast<std::size_t>(a)]);
    }
}

void TAnzeige_1::parameterLesen(const GeleseneEinstellungen& e) {
    TReferenzpunktverschiebungform& dialog = *fenster_.parameter;
    for (int a = 0; a < Achsanzahl; ++a) {
        const auto i = static_cast<std::size_t>(a);
        dialog.textSetzen(Parameterart::Refverschiebung, a, e.refverschiebung[i]);
        dialog.textSetzen(Parameterart::Periodenlaenge, a, e.periodenlaenge[i]);
        dialog.textSetzen(Parameterart::Nachkommastellen, a, e.nachkommastellen[i]);
    }
}

void TAnzeige_1::dialogFehler(const QString& text) {
    fenster_.parameter->show();
    d_.meldungen.show(meldung::fehler(text));
    fenster_.parameter->repaint();
}

void TAnzeige_1::zahlenAusDialogUebernehmen() {
    constexpr double stellenGrenze = 10000.0;
    const QChar trenner = systemDecimalSeparator();
    for (std::size_t k = 0; k < Parameterkanaele; ++k) {
        if (const auto wert = parseNumber(d_.parameter.Periodenlaenge[k], trenner)) {
            d_.zustand.Achsparameter[k].Periodenlaenge = *wert;
        } else {
            dialogFehler(tr("Keine Zahl bitte neu eingeben !"));
        }
    }
    for (std::size_t k = 0; k < Parameterkanaele; ++k) {
        const auto wert = parseNumber(d_.parameter.Nachkommastellen[k], trenner);
        if (!wert) {
            dialogFehler(tr("Keine Zahl bitte neu eingeben !"));
            continue;
        }
        d_.zustand.Achsparameter[k].Nachkommastellen = *wert;
        if (*wert <= -stellenGrenze || *wert >= stellenGrenze) {
            dialogFehler(tr("Zahl zu groß bitte neu eingeben !"));
        }
    }
}

void TAnzeige_1::einstellungenAnwenden(const GeleseneEinstellungen& e) {
    for (const Anzeigemodus m : alleAnzeigemodi) {
        if (e.anzeigemodus == QString::number(static_cast<int>(m))) {
            modusSetzen(m);
        }
    }
    for (Achszeile* zeile : zeilen_) {
        zeile->nameSetzen(e.achsnamen[static_cast<std::size_t>(zeile->achse())]);
    }
    const QString wahr = QStringLiteral("true");
    for (int a = 0; a < Achsanzahl; ++a) {
        if (e.zaehlrichtungen[static_cast<std::size_t>(a)] == wahr) {
            zaehlrichtungSetzen(a, false);
        }
    }
    for (int a = 0; a < Achsanzahl; ++a) {
        if (e.zaehlrichtungen[static_cast<std::size_t>(a + Achsanzahl)] == wahr) {
            zaehlrichtungSetzen(a, true);
        }
    }
    const QChar trenner = systemDecimalSeparator();
    for (std::size_t k = 0; k < Parameterkanaele; ++k) {
        auto& p = d_.zustand.Achsparameter[k];
        p.RefverschiebungText = d_.parameter.Refverschiebung[k];
    }
    for (std::size_t k = 0; k < Parameterkanaele; ++k) {
        const auto wert = parseLongNumber(d_.parameter.Refverschiebung[k], trenner);
        if (!wert) {
            dialogFehler(tr("Keine Zahl bitte neu eingeben !"));
            break;
        }
        d_.zustand.Achsparameter[k].Refverschiebung = *wert;
    }
}

void TAnzeige_1::standardwerteAnwenden() {
    TReferenzpunktverschiebungform& dialog = *fenster_.parameter;
    for (int k = 0; k < Parameterkanaele; ++k) {
        dialog.textSetzen(Parameterart::Nachkommastellen, k, QStringLiteral("3"));
        dialog.textSetzen(Parameterart::Refverschiebung, k, QStringLiteral("0"));
        dialog.textSetzen(Parameterart::Periodenlaenge, k, QStringLiteral("1"));
    }
    modusSetzen(Anzeigemodus::XZZo);
    constexpr std::array<const char*, Achsanzahl> namen{"X", "Y", "Z"};
    for (Achszeile* zeile : zeilen_) {
        zeile->nameSetzen(QString::fromLatin1(namen[static_cast<std::size_t>(zeile->achse())]));
    }
}

void TAnzeige_1::Speichern1Click() {
    ZuSpeichernde w;
    w.anzeigemodus = QString::number(static_cast<int>(menue_->modus()));
    w.durchmesser = d_.konfiguration.durchmesser;
    w.einheit = d_.konfiguration.einheit;
    w.inkrementell = d_.konfiguration.inkrementell;
    w.zielband = d_.konfiguration.zielband;
    w.zielton = d_.konfiguration.zielton;
    for (int a = 0; a < Achsanzahl; ++a) {
        const auto i = static_cast<std::size_t>(a);
        w.achsnamen[i] = zeile(a).name();
        w.zaehlrichtungen[i] = menue_->normal(a);
        w.zaehlrichtungen[i + Achsanzahl] = menue_->umkehr(a);
        w.refverschiebung[i] = d_.parameter.Refverschiebung[i];
        w.periodenlaenge[i] = d_.parameter.Periodenlaenge[i];
        w.nachkommastellen[i] = d_.parameter.Nachkommastellen[i];
        w.glaettung[i] = d_.zustand.Glaettung[i].load();
    }
    const Versionsangaben& v = d_.zustand.Versionsangaben;
    w.versionsinfo = {v.Kommentar, v.DateiversionDLL, v.DateiversionEXE, v.ProduktversionEXE};
    w.com = d_.zustand.ComClick;
    w.geraetewahl = verbindung_->geraetewahl();
    w.schnittstelleninfo = d_.zustand.Geraetestatus == 1.0 ? d_.zustand.Geraeteinfo : statustext(0);
    // Per-user settings: the folder comes with the first save; if it cannot, the write says so.
    einstellungsordnerAnlegen(ini_.pfad());
    if (!einstellungenSchreiben(ini_, w)) {
        schreibfehlerMelden();
    }
}

void TAnzeige_1::LoeschenClick() {
    if (d_.meldungen.show(meldung::bestaetigen(
            tr("Soll die Schnittstelle in der INI Datei gelöscht werden?"))) != Answer::Yes) {
        return;
    }
    statusZeigen(tr("%1 von COM%2 getrennt")
                     .arg(geraetename(verbindung_->geraetewahl().art))
                     .arg(d_.zustand.ComClick));
    d_.zustand.ComClick = 0;
    d_.bibliothek.usbClose(d_.zustand);
    verbindung_->schliessen();
    einstellungsordnerAnlegen(ini_.pfad());
    if (!ini_.schreiben(QStringLiteral("Schnittstelle"), QStringLiteral("COM"),
                        QStringLiteral("0"))) {
        schreibfehlerMelden();
    }
}

void TAnzeige_1::spracheWaehlen(Sprachwahl wahl) {
    menue_->spracheAnzeigen(wahl);
    if (wahl == gespeicherteSprachwahl(ini_)) {
        return;
    }
    einstellungsordnerAnlegen(ini_.pfad());
    if (!sprachwahlSpeichern(ini_, wahl)) {
        schreibfehlerMelden();
        return;
    }
    // Every window is made in one language; the new one takes over at the next start.
    d_.meldungen.show({tr("Die gewählte Sprache gilt ab dem nächsten Start des Programms."),
                       meldung::programmTitel, MessageIcon::Information, MessageButtons::Ok});
}

void TAnzeige_1::schreibfehlerMelden() {
    if (const Dateiart art = dateiartVon(ini_.pfad());
        art != Dateiart::Fehlt && art != Dateiart::Datei) {
        d_.meldungen.show(meldung::fehler(keineDateiMeldung(ini_.pfad(), art)));
        return;
    }
    d_.meldungen.show(meldung::fehler(
        tr("In %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(ini_.pfad()))));
}

} // namespace drehen
