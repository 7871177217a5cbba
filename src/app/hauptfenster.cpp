#include "app/hauptfenster.h"

#include "app/beenden.h"
#include "app/einstellungen.h"
#include "app/hauptmenue.h"
#include "app/info_fenster.h"
#include "app/statusleiste.h"
#include "common/clock.h"
#include "common/cp1252.h"
#include "common/dateiersatz.h"
#include "common/message_service.h"
#include "common/numbers.h"
#include "common/touchanpassung.h"
#include "common/widget_hilfen.h"
#include "common/zahlenblock.h"
#include "common/zahlenblock_anbindung.h"
#include "device/geraetediagnose_fenster.h"
#include "device/port_dialog.h"
#include "device/sensorbibliothek.h"
#include "dialogs/kalibrier_fenster.h"
#include "dialogs/kegel_fenster.h"
#include "dialogs/parameter_dialog.h"
#include "platform/b_achse.h"
#include "readout/achsbefehle.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "tools/tooldaten_fenster.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace drehen {

namespace {

constexpr int entwurfBreite = 806;
constexpr int entwurfHoehe = 555;
constexpr int statusleisteHoehe = 29;
constexpr int schleifeMs = 10;
constexpr int schnittdatenMs = 250;

const QColor rot(Qt::red);

// Menu entries as high as the touch layout's buttons.
const QString touchMenue = QStringLiteral("QMenuBar::item { padding: 18px 14px; } "
                                          "QMenu::item { padding: 18px 28px 18px 28px; }");

} // namespace

TAnzeige_1::TAnzeige_1(HauptfensterDienste dienste)
    : d_(std::move(dienste)), ini_(d_.ablage.einstellungsdatei),
      zyklus_(
          d_.zustand, d_.konfiguration, d_.parameter,
          ZyklusDienste{[&bibliothek = d_.bibliothek](Messzustand& z) { bibliothek.sensorwert(z); },
                        d_.meldungen, [this] { return gespeicherterPort(ini_); }, d_.portsSuchen,
                        [this] {
                            gespeicherterPort_ = true;
                            return verbindung_->InstallComClick();
                        }},
          *this) {
    setObjectName(QStringLiteral("TAnzeige_1"));
    const QString titel = tr(hauptfensterTitelQuelle);
    setWindowTitle(d_.ablage.demo ? titel + tr(vorfuehrungZusatzQuelle) : titel);
    setFont(arial(12, true));
    textfarbe(this, rot);

    menue_ = new Hauptmenue(*menuBar());
    steuerelementeAnlegen();
    menueVerbinden();
    verbindung_ = std::make_unique<SerielleVerbindung>(d_.zustand, *this, d_.ablage.geraeteordner,
                                                       [this] { return kennungsantwortLesen(); });
    statusZeigen(tr("Auswertelektronik nicht verbunden"));
    statusleiste_->uhrStarten(d_.uhr);
    zyklus_.setOhneGeraetHinweis(ohneGeraetHinweisText());
    timerAnlegen();
    qApp->installEventFilter(this);
    anbindung_ = new Zahlenblockanbindung(d_.meldungen, this);
    bedienung_ = bedienungLesen(ini_).value_or(Bedienung::Maus);
    // The mouse layout is the design the window was made in: nothing to lay out anew.
    if (bedienung_ == Bedienung::Touch) {
        bedienungAnwenden();
    }
}

TAnzeige_1::~TAnzeige_1() {
    qApp->removeEventFilter(this);
}

void TAnzeige_1::timerAnlegen() {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TAnzeige_1::USB_Install);

    Schleife = new QTimer(this);
    Schleife->setObjectName(QStringLiteral("Schleife"));
    Schleife->setTimerType(Qt::PreciseTimer);
    Schleife->setInterval(schleifeMs);
    connect(Schleife, &QTimer::timeout, this, &TAnzeige_1::SchleifeTimer);

    schnittdatenTimer_ = new QTimer(this);
    schnittdatenTimer_->setObjectName(QStringLiteral("Schnittdatentakt"));
    schnittdatenTimer_->setInterval(schnittdatenMs);
    connect(schnittdatenTimer_, &QTimer::timeout, this, &TAnzeige_1::schnittdatenTakt);
}

void TAnzeige_1::menueVerbinden() {
    Hauptmenue* m = menue_;
    connect(m, &Hauptmenue::endeGewaehlt, this, &TAnzeige_1::EndeClick);
    connect(m, &Hauptmenue::loeschenGewaehlt, this, &TAnzeige_1::LoeschenClick);
    connect(m, &Hauptmenue::schnittstelleWaehlen, this, &TAnzeige_1::schnittstelleAuswaehlen);
    connect(m, &Hauptmenue::modusGewaehlt, this, &TAnzeige_1::modusSetzen);
    connect(m, &Hauptmenue::durchmesserGewaehlt, this, &TAnzeige_1::durchmesserUmschalten);
    connect(m, &Hauptmenue::zaehlrichtungGewaehlt, this, &TAnzeige_1::zaehlrichtungSetzen);
    connect(m, &Hauptmenue::umbenennenGewaehlt, this, &TAnzeige_1::umbenennenClick);
    connect(m, &Hauptmenue::parameterGewaehlt, this, &TAnzeige_1::parameterZeigen);
    connect(m, &Hauptmenue::kalibrierenGewaehlt, this, &TAnzeige_1::kalibrierenZeigen);
    connect(m, &Hauptmenue::diagnoseGewaehlt, this, [this] { fensterZeigen(fenster_.diagnose); });
    connect(m, &Hauptmenue::speichernGewaehlt, this, &TAnzeige_1::Speichern1Click);
    connect(m, &Hauptmenue::tooldatenGewaehlt, this, [this] { fensterZeigen(fenster_.tooldaten); });
    connect(m, &Hauptmenue::nullpunktdatenGewaehlt, this,
            [this] { fensterZeigen(fenster_.nullpunktdaten); });
    connect(m, &Hauptmenue::kegelGewaehlt, this, [this] { fensterZeigen(fenster_.kegel); });
    connect(m, &Hauptmenue::hilfeGewaehlt, this, [this] { hilfeAnfordern(true); });
    connect(m, &Hauptmenue::infoGewaehlt, this, &TAnzeige_1::infoZeigen);
    connect(m, &Hauptmenue::einheitGewaehlt, this, &TAnzeige_1::einheitSetzen);
    connect(m, &Hauptmenue::einheitUmschalten, this, &TAnzeige_1::einheitUmschalten);
    connect(m, &Hauptmenue::zieltonGewaehlt, this, &TAnzeige_1::zieltonSetzen);
    connect(m, &Hauptmenue::zielbandGewaehlt, this, &TAnzeige_1::zielbandFragen);
    connect(m, &Hauptmenue::inkGewaehlt, this, &TAnzeige_1::inkUmschalten);
    connect(m, &Hauptmenue::halbierenGewaehlt, this, &TAnzeige_1::halbierenClick);
    connect(m, &Hauptmenue::zielGewaehlt, this, &TAnzeige_1::zielClick);
    connect(m, &Hauptmenue::zielLoeschenGewaehlt, this, &TAnzeige_1::zielLoeschenClick);
    connect(m, &Hauptmenue::touchGewaehlt, this,
            [this](bool an) { bedienungSetzen(an ? Bedienung::Touch : Bedienung::Maus); });
    connect(m, &Hauptmenue::spracheGewaehlt, this, &TAnzeige_1::spracheWaehlen);
}

void TAnzeige_1::steuerelementeAnlegen() {
    auto* client = new QWidget(this);
    client_ = client;
    client->setObjectName(QStringLiteral("Client"));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    client->setMinimumSize(1, 1);
    resize(entwurfBreite, entwurfHoehe + menuBar()->sizeHint().height());

    for (std::size_t i = 0; i < nummernspalten_.size(); ++i) {
        nummernspalten_[i] = nummernspalteAnlegen(client, static_cast<int>(i));
    }
    for (std::size_t a = 0; a < zeilen_.size(); ++a) {
        zeilen_[a] = new Achszeile(static_cast<int>(a), client);
        zeileVerbinden(*zeilen_[a]);
    }
    statusleiste_ = new Statusleiste(client);
    statusleiste_->einheitZeigen(einheitText(d_.konfiguration.einheit));
    connect(statusleiste_, &Statusleiste::einheitAngetippt, this, &TAnzeige_1::einheitUmschalten);
    statusleiste_->setGeometry(0, entwurfHoehe - statusleisteHoehe, entwurfBreite,
                               statusleisteHoehe);
    // Shows the last frame of the interface box; kept hidden, as a look for the service man.
    Label4 = anlegen<QLabel>(client, "Label4", {0, 0, 400, 20});
    Label4->hide();
    modusSetzen(d_.konfiguration.modus);
    entwurfsmasseAufnehmen();
    zahlenblock_ = new Zahlenblock(d_.meldungen, this);
}

void TAnzeige_1::zeileVerbinden(Achszeile& z) {
    const int a = z.achse();
    connect(&z, &Achszeile::setzenGeklickt, this, [this, a] { setzenClick(a); });
    connect(&z, &Achszeile::nullenGeklickt, this, [this, a] { nullenClick(a); });
    connect(&z, &Achszeile::loeschenGeklickt, this, [this, a] { setzversatzLoeschenClick(a); });
    connect(&z, &Achszeile::referenzGeklickt, this, [this, a] { referenzpunktClick(a); });
    connect(&z, &Achszeile::markenAngetippt, this, [this, a] { achsfunktionenZeigen(a); });
    connect(&z, &Achszeile::ziffernGetippt, this, [this, a] { setzwertFragen(a); });
    connect(&z, &Achszeile::umbenannt, this,
            [this, a](const QString& name) { achseUmbenannt(a, name); });
}

void TAnzeige_1::entwurfsmasseAufnehmen() {
    const Nummernspalte& t = nummernspalten_[0];
    entwurfsmasse_.client = {entwurfBreite, entwurfHoehe};
    entwurfsmasse_.labelT = t.label->size();
    entwurfsmasse_.werkzeugNrBreite = t.nummer->width();
    entwurfsmasse_.upDownBreite = t.updown->width();
    entwurfsmasse_.memTool = t.memo->size();
    entwurfsmasse_.statusleisteHoehe = statusleiste_->height();
    zeile(0).entwurfsmasseEintragen(entwurfsmasse_);
}

void TAnzeige_1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!angezeigt_) {
        angezeigt_ = true;
        // After the window is on screen, so the box has something to stand on.
        QTimer::singleShot(0, this, &TAnzeige_1::FormShow);
    }
}

void TAnzeige_1::FormShow() {
    const Dateiart art = dateiartVon(ini_.pfad());
    // An installed program without settings is simply new; the portable form expects its file
    // beside it, as the Windows version did.
    if (art == Dateiart::Fehlt && d_.ablage.form != Programmform::Installiert) {
        d_.meldungen.show(meldung::fehler(
            tr("Die Datei Velmaro_Drehen.ini konnte nicht gefunden werden! Die Anzeige wird mit "
               "den Standard Werten gestartet")));
    } else if (art != Dateiart::Fehlt && art != Dateiart::Datei) {
        d_.meldungen.show(
            meldung::fehler(keineDateiMeldung(ini_.pfad(), art) + QLatin1Char('\r') +
                            tr("Die Anzeige wird mit den Standardwerten gestartet.")));
    }
    touchAnbietenWennKlein();
    if (!beendet_) {
        Timer1->start();
    }
}

void TAnzeige_1::USB_Install() {
    Timer1->stop();
    StartClick();
    // The substitute library of the demo needs no USB runtime.
    if (d_.ablage.demo || (d_.usbRuntimeVorhanden && d_.usbRuntimeVorhanden())) {
        if (d_.bibliothek.laden(d_.zustand, d_.ablage.sensorbibliotheken)) {
            d_.bibliothek.install(d_.zustand);
        } else {
            demoFehlt_ = d_.ablage.demo;
            zyklus_.setOhneGeraetHinweis(ohneGeraetHinweisText());
            d_.meldungen.show(meldung::fehler(
                tr("Die Datei \"%1\" wurde nicht gefunden!").arg(sensorbibliothekDatei) +
                ohneGeraetHinweisText()));
        }
    }
    if (!beendet_) {
        Schleife->start();
    }
}

void TAnzeige_1::SchleifeTimer() {
    // The timer keeps running: stopping and starting it costs every cycle. Qt never delivers a
    // timer's event while its handler still runs (the first run's question), and the guard says
    // so here too.
    if (zyklusLaeuft_) {
        return;
    }
    zyklusLaeuft_ = true;
    zyklus_.lauf();
    zyklusLaeuft_ = false;
    if (beendet_) {
        Schleife->stop();
    } else if (!Schleife->isActive()) {
        Schleife->start(); // the run ends by enabling the cycle, whatever stopped it meanwhile
    }
}

void TAnzeige_1::schleifeAnhalten() {
    Schleife->stop();
}

void TAnzeige_1::schleifeFortsetzen() {
    // An adapter has no reference runs, so its Ref buttons stay off while it runs.
    if ((zeile(0).referenz()->isEnabled() || verbindung_->verbunden()) && !beendet_) {
        Schleife->start();
    }
}

void TAnzeige_1::EndeClick() {
    Schleife->stop();
    switch (beendenAbfragen(d_.zustand, d_.meldungen)) {
    case Beendenentscheidung::NullpunkteditorZeigen:
        if (fenster_.nullpunktdaten != nullptr) {
            fenster_.nullpunktdaten->show();
        }
        break;
    case Beendenentscheidung::TooleditorZeigen:
        if (fenster_.tooldaten != nullptr) {
            fenster_.tooldaten->show();
        }
        break;
    case Beendenentscheidung::Beenden:
        beendenOhneFragen();
        return;
    case Beendenentscheidung::Weiterlaufen:
        break;
    }
    schleifeFortsetzen();
}

void TAnzeige_1::beendenOhneFragen() {
    if (beendet_) {
        return;
    }
    beendet_ = true;
    Schleife->stop();
    Timer1->stop();
    d_.bibliothek.usbClose(d_.zustand);
    verbindung_->schliessen();
    if (d_.anwendungBeenden) {
        d_.anwendungBeenden();
    }
}

void TAnzeige_1::closeEvent(QCloseEvent* event) {
    // The window never closes by itself; only a yes to the quit questions ends the program.
    event->ignore();
    if (!beendet_) {
        EndeClick();
    }
}

void TAnzeige_1::fensterZeigen(QWidget* fenster) {
    if (fenster != nullptr) {
        fenster->show();
        fenster->raise();
    }
}

void TAnzeige_1::infoZeigen() {
    bAchseOben(false);
    fensterZeigen(fenster_.info);
}

void TAnzeige_1::parameterZeigen() {
    bAchseOben(false);
    fensterZeigen(fenster_.parameter);
}

QString TAnzeige_1::statustext(int panel) const {
    return statusleiste_->text(panel);
}

void TAnzeige_1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        for (Achszeile* z : zeilen_) {
            z->paintBox()->update();
        }
    }
    if (event->type() == QEvent::LanguageChange) {
        spracheNeuAnwenden();
    }
}

void TAnzeige_1::spracheNeuAnwenden() {
    if (statusleiste_ == nullptr) {
        return; // a translator installed while the window is still being made
    }
    statusleiste_->einheitZeigen(einheitText(d_.konfiguration.einheit));
    schnittdatenZeigen();
    zyklus_.texteNeuBilden();
    for (Achszeile* z : zeilen_) {
        z->marken()->update(); // "INK" and "erreicht" are drawn in the language of the moment
    }
}

bool TAnzeige_1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        FormResize();
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        const bool hier = static_cast<QWidget*>(watched)->window() == this;
        if (taste == Qt::Key_F1) {
            hilfeAnfordern(hier);
            return true;
        }
        if (hier && taste == Qt::Key_F11) {
            vollbildUmschalten();
            return true;
        }
        // Enter moves on like Tab, so a typed value is followed by "Setzen".
        if (hier && (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TAnzeige_1::modusSetzen(Anzeigemodus modus) {
    d_.konfiguration.modus = modus;
    menue_->modusAnzeigen(modus);
    const auto sichtbar = sichtbareAchsen(modus);
    for (Achszeile* z : zeilen_) {
        z->setVisible(sichtbar[static_cast<std::size_t>(z->achse())]);
    }
}

void TAnzeige_1::durchmesserUmschalten() {
    d_.konfiguration.durchmesser = !d_.konfiguration.durchmesser;
    menue_->durchmesserAnzeigen(d_.konfiguration.durchmesser);
}

void TAnzeige_1::zaehlrichtungSetzen(int achse, bool umkehr) {
    d_.konfiguration.umkehr[static_cast<std::size_t>(achse)] = umkehr;
    menue_->zaehlrichtungAnzeigen(achse, umkehr);
}

void TAnzeige_1::kalibrierenZeigen(int achse) {
    if (fenster_.kalibrieren == nullptr) {
        return;
    }
    fenster_.kalibrieren->beginnen(achse, zeile(achse).name(), d_.konfiguration.einheit);
    fensterZeigen(fenster_.kalibrieren);
}

bool TAnzeige_1::kalibrierungUebernehmen(int achse, const QString& periodentext, bool umkehr) {
    if (!fenster_.parameter->periodenlaengeUebernehmen(achse, periodentext)) {
        return false;
    }
    zaehlrichtungSetzen(achse, umkehr);
    Speichern1Click();
    return true;
}

void TAnzeige_1::umbenennenClick(int achse) {
    zeile(achse).umbenennenBeginnen();
}

std::array<QString, Achsanzahl> TAnzeige_1::achsnamen() const {
    std::array<QString, Achsanzahl> namen;
    for (std::size_t a = 0; a < namen.size(); ++a) {
        namen[a] = zeilen_[a]->name();
    }
    return namen;
}

void TAnzeige_1::achseUmbenannt(int achse, const QString& name) {
    if (fenster_.parameter != nullptr) {
        fenster_.parameter->achsnameSetzen(achse, name);
    }
    if (fenster_.nullpunktdaten != nullptr) {
        fenster_.nullpunktdaten->achsnameSetzen(achse, name);
    }
    const auto namen = achsnamen();
    menue_->achsnamenAnzeigen(namen);
    for (Achszeile* z : zeilen_) {
        z->hotkeyBeschriften(QLatin1Char('&') + namen[static_cast<std::size_t>(z->achse())]);
    }
    // A longer name needs a wider letter and a narrower paint box: lay out whole at once.
    FormResize();
}

void TAnzeige_1::hilfeAnfordern(bool hauptfensterAktiv) {
    QString datei = QDir(d_.programmverzeichnis).filePath(hilfedateiName);
    // The help file of the Windows version wins where present; else our manual in the browser.
    // Only the program folder can hold it: nothing but the program lies beside an installed one.
    const bool windowsHilfe = d_.ablage.form != Programmform::Installiert && QFile::exists(datei);
    if (!windowsHilfe && QFile::exists(d_.ablage.handbuch)) {
        datei = d_.ablage.handbuch;
    }
    if (!QFile::exists(datei)) {
        const QString luecke = hauptfensterAktiv ? QStringLiteral("  ") : QStringLiteral(" ");
        d_.meldungen.show(meldung::fehler(
            tr("Die Hilfesatei%1%2 konnte nicht gefunden werden!").arg(luecke, hilfedateiName)));
        return;
    }
    // Without a desktop nothing may open it; the user can still find the file.
    if (d_.hilfeOeffnen && !d_.hilfeOeffnen(datei)) {
        d_.meldungen.show(
            meldung::fehler(tr("Kein Programm konnte die Hilfe öffnen. Sie liegt unter:\r%1")
                                .arg(QDir::toNativeSeparators(datei))));
    }
}

QString TAnzeige_1::ohneGeraetHinweisText() const {
    Hinweislage lage;
    lage.installiert = d_.ablage.form == Programmform::Installiert;
    lage.demo = d_.ablage.demo;
    lage.fehlendeDemo = demoFehlt_ ? d_.ablage.sensorbibliotheken.value(0) : QString();
    lage.bibliothek = sensorbibliothekDatei;
    lage.handbuch = QFile::exists(d_.ablage.handbuch) ? d_.ablage.handbuch : QString();
    return ohneGeraetHinweis(lage);
}

// The port dialog at run time, as at the first start; the list as the system has it now.
void TAnzeige_1::schnittstelleAuswaehlen() {
    if (d_.portsSuchen) {
        portlisteErgaenzen(d_.portsSuchen());
    }
    portdialogZeigen();
}

void TAnzeige_1::statusZeigen(const QString& text) {
    statusleiste_->statusZeigen(text);
}

void TAnzeige_1::fensterVerbinden(const Nebenfenster& fenster) {
    fenster_ = fenster;
    for (QWidget* w : std::initializer_list<QWidget*>{fenster_.tooldaten, fenster_.nullpunktdaten,
                                                      fenster_.kegel, fenster_.parameter,
                                                      fenster_.info, fenster_.portdialog}) {
        if (w != nullptr) {
            auto* t = new Touchanpassung(*w, touchMindesthoehe);
            t->setAktiv(bedienung_ == Bedienung::Touch);
            touchfenster_.emplace_back(t);
        }
    }
    if (fenster_.portdialog != nullptr) {
        fenster_.portdialog->setOeffnen([this](int nummer) {
            gespeicherterPort_ = false;
            verbindung_->setGeraetewahl(fenster_.portdialog->geraetewahl());
            verbindung_->portGewaehlt(nummer);
        });
    }
}

void TAnzeige_1::refKnoepfeFreigeben() {
    refKnoepfeSchalten(true);
}

void TAnzeige_1::refKnoepfeSchalten(bool frei) {
    for (Achszeile* z : zeilen_) {
        z->referenz()->setEnabled(frei);
    }
}

void TAnzeige_1::loeschenFreigeben() {
    menue_->loeschenFreigeben(true);
}

void TAnzeige_1::schleifeFreigeben() {
    if (!beendet_) {
        Schleife->start();
    }
}

void TAnzeige_1::telegrammZeigen(const QString& text) {
    Label4->setText(text);
}

void TAnzeige_1::drehzahlZeigen(std::optional<std::int64_t> drehzahl) {
    const bool neu = drehzahl && !drehzahl_;
    drehzahl_ = drehzahl ? std::optional<double>(static_cast<double>(*drehzahl)) : std::nullopt;
    if (!drehzahl_) {
        schnittdatenTimer_->stop();
    } else if (neu) {
        schnittdatenTimer_->start();
    }
    if (neu || !drehzahl_) {
        schnittdatenTakt(); // shown at once; later changes come with the next tick
    }
}

void TAnzeige_1::tasterZeigen(std::optional<bool> beruehrt) {
    statusleiste_->tasterZeigen(beruehrt);
}

void TAnzeige_1::schnittdatenTakt() {
    schnittdaten_.abtasten(d_.uhr.msSeitEpoche(), drehzahl_,
                           schnittlageAus(d_.zustand, d_.konfiguration));
    schnittdatenZeigen();
}

void TAnzeige_1::schnittdatenZeigen() {
    const auto& stand = schnittdaten_.stand();
    statusleiste_->drehzahlZeigen(stand ? drehzahlText(stand->drehzahl) : QString());
    statusleiste_->schnittdatenZeigen(
        stand ? schnittdatenText(*stand, d_.konfiguration.einheit, systemDecimalSeparator())
              : QString());
}

// No box on the saved port: ask as if none had been saved, with the reason left in the status.
void TAnzeige_1::keineSelvaneGefunden() {
    if (!std::exchange(gespeicherterPort_, false) || beendet_) {
        return;
    }
    const bool lief = Schleife->isActive();
    Schleife->stop();
    zyklus_.nachSelvaneFragen(false);
    if (lief && !beendet_) {
        Schleife->start();
    }
}

// A box of another make answers with its own reply; the settings may name it.
std::string TAnzeige_1::kennungsantwortLesen() const {
    const QByteArray kennung =
        toCp1252(ini_.lesen(QStringLiteral("Schnittstelle"), QStringLiteral("Kennungsantwort"),
                            QString::fromLatin1(Kennungsantwort.data(),
                                                static_cast<qsizetype>(Kennungsantwort.size()))));
    return kennung.toStdString();
}

void TAnzeige_1::refBeschriftungSetzen(int achse, const QString& text) {
    zeile(achse).refBeschriften(text);
}

void TAnzeige_1::ziffernfeldAuffrischen(int achse) {
    zeile(achse).paintBox()->auffrischen();
}

void TAnzeige_1::fehlerZeigen(int achse, const QString& text) {
    zeile(achse).fehlerZeigen(text);
}

void TAnzeige_1::wertZeigen(int achse, const QString& text, Darstellung darstellung) {
    zeile(achse).wertZeigen(text, darstellung);
}

void TAnzeige_1::markenZeigen(int achse, const Achsmarken& marken) {
    Achszeile& z = zeile(achse);
    const bool neuErreicht = marken.stand.stufe == Annaeherung::Erreicht &&
                             z.gezeigteMarken().stand.stufe != Annaeherung::Erreicht;
    z.markenZeigen(marken);
    if (neuErreicht && d_.konfiguration.zielton) {
        QApplication::beep();
    }
}

void TAnzeige_1::layoutAnpassen() {
    FormResize();
}

void TAnzeige_1::FormResize() {
    Layouteingaben e;
    e.client = client_->size();
    e.entwurf = entwurfsmasse_;
    e.buchstabeBreiteX = zeile(0).buchstabe()->width();
    e.touchhoehe = bedienung_ == Bedienung::Touch ? touchMindesthoehe : 0;
    for (std::size_t a = 0; a < zeilen_.size(); ++a) {
        e.fehler[a] = d_.zustand.Fehlercode[a] > 0.0;
        e.achsnamen[a] = zeilen_[a]->buchstabe()->text();
    }
    const Hauptfensterlayout l = drehen::FormResize(e, messung_);
    for (std::size_t a = 0; a < zeilen_.size(); ++a) {
        d_.zustand.Ziffergroesse[a] = l.ziffergroesse[a];
    }
    layoutAnwenden(l);
}

void TAnzeige_1::layoutAnwenden(const Hauptfensterlayout& l) {
    const QFont nummern = QtTextMeasure::font({QStringLiteral("Arial"), false}, l.nummerngroesse);
    for (std::size_t i = 0; i < nummernspalten_.size(); ++i) {
        const Nummernspalte& s = nummernspalten_[i];
        s.label->setGeometry(l.label[i]);
        s.nummer->setGeometry(l.nummer[i]);
        s.updown->setGeometry(l.updown[i]);
        s.updown->setVisible(!l.updown[i].isEmpty());
        s.datei->setGeometry(l.datei[i]);
        s.memo->setGeometry(l.memo[i]);
        s.label->setFont(nummern);
        s.nummer->setFont(nummern);
    }
    for (Achszeile* z : zeilen_) {
        z->layoutAnwenden(l);
    }
    statusleiste_->layoutAnwenden(
        {0, client_->height() - l.statusleisteHoehe, client_->width(), l.statusleisteHoehe},
        QtTextMeasure::font({QStringLiteral("Arial"), false}, l.statusgroesse));
    update();
}

void TAnzeige_1::periodenlaengenSperren() {
    if (fenster_.parameter != nullptr) {
        fenster_.parameter->periodenlaengenSperren();
    }
}

void TAnzeige_1::portlisteErgaenzen(const QStringList& ports) {
    if (fenster_.portdialog != nullptr) {
        fenster_.portdialog->portsErgaenzen(ports);
    }
}

void TAnzeige_1::portdialogZeigen() {
    if (fenster_.portdialog != nullptr) {
        fenster_.portdialog->move(geometry().center() - fenster_.portdialog->rect().center());
        fenster_.portdialog->show();
    }
}

void TAnzeige_1::touchAnbietenWennKlein() {
    if (!d_.bildschirmgroesse || !touchAnbieten(bedienungLesen(ini_), d_.bildschirmgroesse())) {
        return;
    }
    const Answer antwort = d_.meldungen.show(meldung::bestaetigen(
        tr("Dieser Bildschirm ist klein. Soll die Touch-Bedienung eingeschaltet werden?\r"
           "Sie lässt sich jederzeit unter Einstellungen > Touch-Bedienung umschalten.")));
    bedienungSetzen(antwort == Answer::Yes ? Bedienung::Touch : Bedienung::Maus);
}

void TAnzeige_1::bedienungSetzen(Bedienung bedienung) {
    bedienung_ = bedienung;
    if (!bedienungSchreiben(ini_, bedienung)) {
        schreibfehlerMelden();
    }
    bedienungAnwenden();
}

void TAnzeige_1::bedienungAnwenden() {
    const bool touch = bedienung_ == Bedienung::Touch;
    menue_->touchAnzeigen(touch);
    anbindung_->setAktiv(touch);
    for (const QPointer<Touchanpassung>& t : touchfenster_) {
        if (t != nullptr) {
            t->setAktiv(touch);
        }
    }
    menuBar()->setStyleSheet(touch ? touchMenue : QString());
    FormResize();
}

void TAnzeige_1::vollbildUmschalten() {
    if (isFullScreen()) {
        showMaximized();
    } else {
        showFullScreen();
    }
}

} // namespace drehen
