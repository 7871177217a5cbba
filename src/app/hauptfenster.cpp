#include "app/hauptfenster.h"

#include "app/beenden.h"
#include "app/einstellungen.h"
#include "app/info_fenster.h"
#include "common/cp1252.h"
#include "common/message_service.h"
#include "common/numbers.h"
#include "common/widget_hilfen.h"
#include "device/port_dialog.h"
#include "device/sensorbibliothek.h"
#include "dialogs/kegel_fenster.h"
#include "dialogs/parameter_dialog.h"
#include "platform/b_achse.h"
#include "readout/achsbefehle.h"
#include "readout/ziffernfeld.h"
#include "tools/tooldaten_fenster.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

namespace drehen {

namespace {

constexpr int entwurfBreite = 806;
constexpr int entwurfHoehe = 555;
constexpr int statusleisteHoehe = 29;
constexpr int statusPanel0Breite = 610;
constexpr int zifferPixel = 67;
constexpr int schleifeMs = 10;

const QColor rot(Qt::red);
const QColor gruen(0, 128, 0);

template <typename W, typename... Args>
W* anlegen(QWidget* parent, const char* name, QRect ort, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(ort);
    return w;
}

// Names and design places of one axis row; the rows differ by a pixel here and there.
struct Achsentwurf {
    const char* anzeige;
    int anzeigeOben;
    const char* panel;
    int panelOben;
    const char* buchstabe;
    const char* buchstabeText;
    int buchstabeBreite;
    const char* umbenennen;
    int umbenennenLaenge;
    const char* paintBox;
    const char* hotkey;
    const char* hotkeyText;
    const char* loeschen;
    const char* setzwert;
    int setzwertOben;
    const char* setzen;
    const char* nullen;
    const char* referenz;
    int referenzLinks;
    int referenzBreite;
    const char* fehler;
};

constexpr std::array<Achsentwurf, Achsanzahl> achsentwurf{{
    {"Anzeige_x",
     0,
     "PanelX",
     7,
     "Anzeige1X",
     "X",
     43,
     "x_umbenennen",
     1,
     "PaintBox1",
     "ButtonX",
     "&X",
     "Nulpunktx_loeschen",
     "Setzen_X",
     104,
     "Setzen",
     "Zaehlerx_Nullen",
     "Referenzpunkt_X",
     345,
     89,
     "Fehler1"},
    {"Anzeige_y",
     168,
     "PanelY",
     8,
     "Anzeige1Y",
     "Y",
     45,
     "y_umbenennen",
     1,
     "PaintBox2",
     "ButtonY",
     "&Y",
     "Nulpunkty_loeschen",
     "Setzen_y",
     105,
     "SetzenY",
     "Zaehlery_Nullen",
     "Referenzpunkt_y",
     345,
     88,
     "Fehler2"},
    {"Anzeige_z",
     336,
     "PanelZ",
     8,
     "Anzeige1Z",
     "Z",
     41,
     "z_umbenennen",
     2,
     "PaintBox3",
     "ButtonZ",
     "&Z",
     "Nulpunktz_loeschen",
     "Setzen_Z",
     105,
     "SetzenZ",
     "Zaehlerz_Nullen",
     "Referenzpunkt_z",
     344,
     89,
     "Fehler3"},
}};

struct Achsmenue {
    const char* umbenennen;
    const char* umbenennenText;
    const char* zaehlrichtung;
    const char* normal;
    const char* umkehr;
};

constexpr std::array<Achsmenue, Achsanzahl> achsmenue{{
    {"Xumbennenen", "X", "x_zaehlrichtung", "Normalx", "Umkehrx"},
    {"yumbennenen", "Z", "Y_zaehlrichtung", "Normaly", "Umkehry"},
    {"Zumbennenen", "Zo", "Z_zaehlrichtung", "Normalz", "Umkehrz"},
}};

struct Modusentwurf {
    Anzeigemodus modus;
    const char* name;
    const char* text;
    std::array<bool, Achsanzahl> sichtbar;
};

constexpr std::array<Modusentwurf, 4> modusentwurf{{
    {Anzeigemodus::X, "X1", "X", {true, false, false}},
    {Anzeigemodus::XZ, "XZ1", "XZ", {true, true, false}},
    {Anzeigemodus::XZZo, "XZZo1", "XZZo", {true, true, true}},
    {Anzeigemodus::ZmitZoVerrechnet, "XZalle1", "Z. mit Zo. verrechnen", {true, true, false}},
}};

QAction* eintrag(QMenu* menu, const char* name, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu* untermenue(QMenu* menu, const char* name, const QString& text) {
    QMenu* m = menu->addMenu(text);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

} // namespace

TAnzeige_1::TAnzeige_1(HauptfensterDienste dienste)
    : d_(std::move(dienste)), ini_(d_.ablage.einstellungsdatei),
      zyklus_(d_.zustand, d_.konfiguration, d_.parameter,
              ZyklusDienste{d_.bibliothek, d_.meldungen, d_.uhr, ini_, d_.portsSuchen,
                            [this] {
                                gespeicherterPort_ = true;
                                return verbindung_->InstallComClick();
                            }},
              *this) {
    setObjectName(QStringLiteral("TAnzeige_1"));
    setWindowTitle(d_.ablage.demo ? hauptfensterTitel + vorfuehrungZusatz : hauptfensterTitel);
    setFont(arial(12, true));
    textfarbe(this, rot);

    menueAnlegen();
    steuerelementeAnlegen();
    verbindung_ = std::make_unique<SerielleVerbindung>(d_.zustand, *this, d_.ablage.geraeteordner,
                                                       [this] { return kennungsantwortLesen(); });
    statusZeigen(QStringLiteral("Auswertelektronik nicht verbunden"));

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

    qApp->installEventFilter(this);
}

TAnzeige_1::~TAnzeige_1() {
    qApp->removeEventFilter(this);
}

void TAnzeige_1::menueAnlegen() {
    QMenuBar* leiste = menuBar();
    QAction* ende = leiste->addAction(QStringLiteral("Ende"));
    ende->setObjectName(QStringLiteral("Ende1"));
    connect(ende, &QAction::triggered, this, &TAnzeige_1::EndeClick);

    QMenu* einstellungen = leiste->addMenu(QStringLiteral("Einstellungen"));
    einstellungen->setObjectName(QStringLiteral("Einstellungen1"));
    QMenu* schnittstelle =
        untermenue(einstellungen, "Schnittstelle1", QStringLiteral("Serielle Schnittstelle"));
    Loeschen = eintrag(schnittstelle, "Loeschen", QStringLiteral("Löschen"));
    Loeschen->setEnabled(false);
    connect(Loeschen, &QAction::triggered, this, &TAnzeige_1::LoeschenClick);

    QMenu* achse = untermenue(einstellungen, "Achse1", QStringLiteral("Achse"));
    for (std::size_t i = 0; i < modusentwurf.size(); ++i) {
        const auto& m = modusentwurf[i];
        modusEintraege_[i] = eintrag(achse, m.name, QString::fromUtf8(m.text));
        modusEintraege_[i]->setCheckable(true);
        connect(modusEintraege_[i], &QAction::triggered, this,
                [this, modus = m.modus] { modusSetzen(modus); });
    }
    modusEintraege_[2]->setChecked(true);
    Durchmesser1 = eintrag(achse, "Durchmesser1", QStringLiteral("Durchmesser"));
    Durchmesser1->setCheckable(true);
    connect(Durchmesser1, &QAction::triggered, this, &TAnzeige_1::Durchmesser1Click);

    QMenu* umbenennen = untermenue(achse, "Umbenennen1", QStringLiteral("Umbenennen"));
    QMenu* zaehlrichtung = untermenue(achse, "Zaehlrichtung", QStringLiteral("Zählrichtung"));
    for (int a = 0; a < Achsanzahl; ++a) {
        const auto i = static_cast<std::size_t>(a);
        const auto& m = achsmenue[i];
        umbenennenEintraege_[i] =
            eintrag(umbenennen, m.umbenennen, QString::fromUtf8(m.umbenennenText));
        zaehlrichtungMenues_[i] =
            untermenue(zaehlrichtung, m.zaehlrichtung, QString::fromUtf8(m.umbenennenText));
        normalEintraege_[i] = eintrag(zaehlrichtungMenues_[i], m.normal, QStringLiteral("Normal"));
        umkehrEintraege_[i] =
            eintrag(zaehlrichtungMenues_[i], m.umkehr, QStringLiteral("Zählrichtungsumkehr"));
        normalEintraege_[i]->setCheckable(true);
        normalEintraege_[i]->setChecked(true);
        umkehrEintraege_[i]->setCheckable(true);
        connect(normalEintraege_[i], &QAction::triggered, this,
                [this, a] { zaehlrichtungSetzen(a, false); });
        connect(umkehrEintraege_[i], &QAction::triggered, this,
                [this, a] { zaehlrichtungSetzen(a, true); });
        connect(umbenennenEintraege_[i], &QAction::triggered, this,
                [this, a] { umbenennenClick(a); });
    }
    XZalle1 = modusEintraege_[3];
    connect(eintrag(achse, "Referenzpunktverschiebung", QStringLiteral("Einstellungen")),
            &QAction::triggered, this, &TAnzeige_1::ReferenzpunktverschiebungClick);
    connect(eintrag(einstellungen, "Speichern1", QStringLiteral("Speichern")), &QAction::triggered,
            this, &TAnzeige_1::Speichern1Click);

    QMenu* tools = leiste->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("Bearbeiten"));
    auto zeigen = [](QWidget* fenster) {
        if (fenster != nullptr) {
            fenster->show();
            fenster->raise();
        }
    };
    connect(eintrag(tools, "Tooldaten1", QStringLiteral("Tooldaten")), &QAction::triggered, this,
            [this, zeigen] { zeigen(fenster_.tooldaten); });
    connect(eintrag(tools, "Nullpunktdaten1", QStringLiteral("Nullpunktdaten")),
            &QAction::triggered, this, [this, zeigen] { zeigen(fenster_.nullpunktdaten); });
    connect(eintrag(tools, "Kegel1", QStringLiteral("Kegel berechnen")), &QAction::triggered, this,
            [this, zeigen] { zeigen(fenster_.kegel); });

    QMenu* info = leiste->addMenu(QStringLiteral("    Info"));
    info->setObjectName(QStringLiteral("Info2"));
    connect(eintrag(info, "Hilfe1", QStringLiteral("Hilfe")), &QAction::triggered, this,
            &TAnzeige_1::Hilfe1Click);
    info->addSeparator();
    connect(eintrag(info, "Info1", QStringLiteral("Info")), &QAction::triggered, this,
            &TAnzeige_1::Info1Click);
}

void TAnzeige_1::steuerelementeAnlegen() {
    auto* client = new QWidget(this);
    client_ = client;
    client->setObjectName(QStringLiteral("Client"));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    client->setMinimumSize(1, 1);
    resize(entwurfBreite, entwurfHoehe + menuBar()->sizeHint().height());

    rechteSpalteAnlegen(client);
    for (int a = 0; a < Achsanzahl; ++a) {
        achszeileAnlegen(client, a);
    }
    statusleisteAnlegen(client);
    // Shows the last frame of the interface box; kept hidden, as a look for the service man.
    Label4 = anlegen<QLabel>(client, "Label4", {0, 0, 400, 20});
    Label4->hide();
    modusSetzen(d_.konfiguration.modus);
    entwurfsmasseAufnehmen();
}

void TAnzeige_1::entwurfsmasseAufnehmen() {
    const Achszeile& x = zeilen_[0];
    const Nummernspalte& t = nummernspalten_[0];
    entwurfsmasse_ = Entwurfsmasse{{entwurfBreite, entwurfHoehe},
                                   t.label->size(),
                                   t.nummer->width(),
                                   t.updown->width(),
                                   t.memo->size(),
                                   StatusBar1->height(),
                                   statusPanels_[0]->width(),
                                   x.hotkey->size(),
                                   x.loeschen->width(),
                                   x.setzen->width(),
                                   x.nullen->width(),
                                   x.referenz->width(),
                                   x.umbenennen->width()};
    for (std::size_t a = 0; a < zeilen_.size(); ++a) {
        panelOben_[a] = zeilen_[a].panel->y();
    }
}

void TAnzeige_1::rechteSpalteAnlegen(QWidget* client) {
    struct Nummernfeld {
        const char* label;
        const char* labelText;
        int labelBreite;
        const char* box;
        const char* updown;
        const char* datei;
        int dateiHoehe;
        const char* memo;
        int memoHoehe;
        int oben;
    };
    constexpr std::array<Nummernfeld, 2> felder{{
        {"Label_T", "T", 35, "Werkzeug_Nr", "UpDown1", "ToolDatei", 19, "MemTool", 113, 16},
        {"Label_N", "N", 40, "Nullpunkt_NR", "UpDown2", "NullpDatei", 18, "MemNullpunkt", 112, 270},
    }};
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const auto& f = felder[i];
        Nummernspalte& spalte = nummernspalten_[i];
        spalte.label = anlegen<QLabel>(client, f.label, {655, f.oben, f.labelBreite, 65},
                                       QString::fromLatin1(f.labelText));
        spalte.label->setFont(arial(56, false));
        textfarbe(spalte.label, gruen);
        spalte.nummer =
            anlegen<QLineEdit>(client, f.box, {695, f.oben, 66, 68}, QStringLiteral("0"));
        spalte.nummer->setFont(arial(52, false));
        textfarbe(spalte.nummer, gruen);
        spalte.updown = anlegen<Pfeilfeld>(client, f.updown, {761, f.oben, 16, 68});
        spalte.updown->setRange(0, 10);
        spalte.datei = anlegen<QLabel>(client, f.datei, {624, f.oben + 80, 152, f.dateiHoehe},
                                       QStringLiteral("Keine"));
        spalte.datei->setFont(arial(16, true));
        spalte.memo =
            anlegen<QPlainTextEdit>(client, f.memo, {580, f.oben + 112, 197, f.memoHoehe});
        spalte.memo->setReadOnly(true);
        spalte.memo->setFont(arial(16, false));
        textfarbe(spalte.memo, Qt::black);
    }
}

void TAnzeige_1::achszeileAnlegen(QWidget* client, int achse) {
    const auto& e = achsentwurf[static_cast<std::size_t>(achse)];
    Achszeile& z = zeilen_[static_cast<std::size_t>(achse)];
    z.anzeige = anlegen<QWidget>(client, e.anzeige, {0, e.anzeigeOben, 441, 161});
    z.panel = anlegen<QFrame>(z.anzeige, e.panel, {8, e.panelOben, 425, 81});
    z.panel->setFrameShape(QFrame::Panel);
    z.panel->setFrameShadow(QFrame::Sunken);
    z.panel->setFont(arial(zifferPixel, false));

    z.buchstabe = anlegen<QLabel>(z.panel, e.buchstabe, {15, 1, e.buchstabeBreite, 75},
                                  QString::fromLatin1(e.buchstabeText));
    z.buchstabe->setAlignment(Qt::AlignCenter);
    z.umbenennen = anlegen<QLineEdit>(z.panel, e.umbenennen, {14, 8, 73, 65});
    z.umbenennen->setFont(arial(49, false));
    z.umbenennen->setMaxLength(e.umbenennenLaenge);
    z.umbenennen->hide();

    z.paintBox = anlegen<Ziffernfeld>(z.panel, e.paintBox, {93, 1, 326, 75});
    z.paintBox->setFont(arial(zifferPixel, false));

    const QFont knopfschrift = arial(12, true);
    auto knopf = [&](const char* name, QRect ort, const QString& text) {
        auto* b = anlegen<QPushButton>(z.anzeige, name, ort, text);
        b->setFont(knopfschrift);
        textfarbe(b, Qt::black);
        return b;
    };
    z.hotkey = knopf(e.hotkey, {8, 104, 17, 25}, QString::fromLatin1(e.hotkeyText));
    z.loeschen = knopf(e.loeschen, {48, 104, 41, 25}, QStringLiteral("CE"));
    z.setzwert = anlegen<QComboBox>(z.anzeige, e.setzwert, {112, e.setzwertOben, 89, 26});
    z.setzwert->setEditable(true);
    z.setzwert->lineEdit()->setMaxLength(9);
    z.setzwert->setFont(arial(15, true));
    textfarbe(z.setzwert, Qt::black);
    z.setzen = knopf(e.setzen, {216, 104, 49, 25}, QStringLiteral("Setzen"));
    z.nullen = knopf(e.nullen, {280, 104, 49, 25}, QStringLiteral("Nullen"));
    z.referenz =
        knopf(e.referenz, {e.referenzLinks, 104, e.referenzBreite, 25}, QStringLiteral("Ref"));
    z.referenz->setEnabled(false);

    z.fehler = anlegen<QFrame>(z.anzeige, e.fehler, {9, 135, 424, 25});
    z.fehler->setAutoFillBackground(true);
    z.anzeige->hide();
    befehlszeileVerbinden(achse);
}

void TAnzeige_1::befehlszeileVerbinden(int achse) {
    const Achszeile& z = zeilen_[static_cast<std::size_t>(achse)];
    connect(z.hotkey, &QPushButton::clicked, this, [this, achse] { hotkeyClick(achse); });
    connect(z.loeschen, &QPushButton::clicked, this,
            [this, achse] { setzversatzLoeschenClick(achse); });
    connect(z.setzen, &QPushButton::clicked, this, [this, achse] { setzenClick(achse); });
    connect(z.nullen, &QPushButton::clicked, this, [this, achse] { nullenClick(achse); });
    connect(z.referenz, &QPushButton::clicked, this, [this, achse] { referenzpunktClick(achse); });
    setTabOrder(z.hotkey, z.loeschen);
    setTabOrder(z.loeschen, z.setzwert);
    setTabOrder(z.setzwert, z.setzen);
    setTabOrder(z.setzen, z.nullen);
    setTabOrder(z.nullen, z.referenz);
    // Leaving these boxes and clicking the axis letter reach eventFilter, which sees every event
    // of the application.
    if (achse < 2) {
        connect(z.umbenennen, &QLineEdit::textEdited, z.umbenennen, [box = z.umbenennen] {
            const int cursor = box->cursorPosition();
            box->setText(box->text().toUpper());
            box->setCursorPosition(cursor);
        });
    }
}

void TAnzeige_1::statusleisteAnlegen(QWidget* client) {
    auto* leiste = StatusBar1 = anlegen<QStatusBar>(
        client, "StatusBar1",
        {0, entwurfHoehe - statusleisteHoehe, entwurfBreite, statusleisteHoehe});
    leiste->setSizeGripEnabled(false);
    textfarbe(leiste, Qt::black);
    for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
        statusPanels_[i] = new QLabel(leiste);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    }
    statusPanels_[0]->setFixedWidth(statusPanel0Breite);
    leiste->addWidget(statusPanels_[0]);
    // The last panel takes the rest of the bar, so date and time are whole at every size.
    statusPanels_[1]->setMinimumWidth(0);
    leiste->addWidget(statusPanels_[1], 1);
}

QString TAnzeige_1::statustext(int panel) const {
    return statusPanels_[static_cast<std::size_t>(panel)]->text();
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
    if (!QFile::exists(ini_.pfad())) {
        d_.meldungen.show(meldung::fehler(QStringLiteral(
            "Die Datei Velmaro_Drehen.ini konnte nicht gefunden werden! Die Anzeige wird mit "
            "den Standard Werten gestartet")));
    }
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
            d_.meldungen.show(meldung::fehler(QStringLiteral("Die Datei \"") +
                                              sensorbibliothekDatei +
                                              QStringLiteral("\" wurde nicht gefunden!")));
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
    if (zeilen_[0].referenz->isEnabled() && !beendet_) {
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

void TAnzeige_1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        for (auto& z : zeilen_) {
            z.paintBox->update();
        }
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
        // Enter moves on like Tab, so a typed value is followed by "Setzen".
        if (hier && (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
    }
    for (int a = 0; a < Achsanzahl; ++a) {
        const Achszeile& z = zeilen_[static_cast<std::size_t>(a)];
        if (event->type() == QEvent::FocusOut && watched == z.setzwert) {
            setzwertExit(a);
        } else if (event->type() == QEvent::FocusOut && watched == z.umbenennen &&
                   z.umbenennen->isVisible()) {
            umbenennenExit(a);
        } else if (event->type() == QEvent::MouseButtonPress && watched == z.buchstabe) {
            umbenennenClick(a);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TAnzeige_1::Hilfe1Click() {
    hilfeAnfordern(true);
}

void TAnzeige_1::hilfeAnfordern(bool hauptfensterAktiv) {
    QString datei = QDir(d_.programmverzeichnis).filePath(hilfedateiName);
    // The help file of the Windows version wins where present; else our manual in the browser.
    if (!QFile::exists(datei) && QFile::exists(d_.ablage.handbuch)) {
        datei = d_.ablage.handbuch;
    }
    if (!QFile::exists(datei)) {
        const QString luecke = hauptfensterAktiv ? QStringLiteral("  ") : QStringLiteral(" ");
        d_.meldungen.show(meldung::fehler(QStringLiteral("Die Hilfesatei") + luecke +
                                          hilfedateiName +
                                          QStringLiteral(" konnte nicht gefunden werden!")));
        return;
    }
    if (d_.hilfeOeffnen) {
        d_.hilfeOeffnen(datei);
    }
}

void TAnzeige_1::Info1Click() {
    bAchseOben(false);
    if (fenster_.info != nullptr) {
        fenster_.info->show();
        fenster_.info->raise();
    }
}

void TAnzeige_1::modusSetzen(Anzeigemodus modus) {
    d_.konfiguration.modus = modus;
    for (std::size_t i = 0; i < modusentwurf.size(); ++i) {
        const auto& m = modusentwurf[i];
        const bool aktiv = m.modus == modus;
        modusEintraege_[i]->setChecked(aktiv);
        if (!aktiv) {
            continue;
        }
        for (std::size_t a = 0; a < zeilen_.size(); ++a) {
            zeilen_[a].anzeige->setVisible(m.sichtbar[a]);
        }
        for (std::size_t a = 1; a < zeilen_.size(); ++a) {
            umbenennenEintraege_[a]->setEnabled(m.sichtbar[a]);
            zaehlrichtungMenues_[a]->menuAction()->setEnabled(m.sichtbar[a]);
        }
    }
}

void TAnzeige_1::StartClick() {
    Timer1->stop();
    TReferenzpunktverschiebungform& dialog = *fenster_.parameter;
    for (int k = 0; k < Parameterkanaele; ++k) {
        dialog.PeriodenlaengeExit(k);
    }
    for (int k = 0; k < Parameterkanaele; ++k) {
        dialog.NachkommastelleExit(k);
    }
    const GeleseneEinstellungen e = einstellungenLesen(ini_);
    d_.konfiguration.durchmesser = e.durchmesser;
    Durchmesser1->setChecked(e.durchmesser);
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
            dialogFehler(QStringLiteral("Keine Zahl bitte neu eingeben !"));
        }
    }
    for (std::size_t k = 0; k < Parameterkanaele; ++k) {
        const auto wert = parseNumber(d_.parameter.Nachkommastellen[k], trenner);
        if (!wert) {
            dialogFehler(QStringLiteral("Keine Zahl bitte neu eingeben !"));
            continue;
        }
        d_.zustand.Achsparameter[k].Nachkommastellen = *wert;
        if (*wert <= -stellenGrenze || *wert >= stellenGrenze) {
            dialogFehler(QStringLiteral("Zahl zu groß bitte neu eingeben !"));
        }
    }
}

void TAnzeige_1::einstellungenAnwenden(const GeleseneEinstellungen& e) {
    for (const auto& m : modusentwurf) {
        if (e.anzeigemodus == QString::number(static_cast<int>(m.modus))) {
            modusSetzen(m.modus);
        }
    }
    for (int a = 0; a < Achsanzahl; ++a) {
        zeilen_[static_cast<std::size_t>(a)].umbenennen->setText(
            e.achsnamen[static_cast<std::size_t>(a)]);
        umbenennenExit(a);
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
            dialogFehler(QStringLiteral("Keine Zahl bitte neu eingeben !"));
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
    XZZo1Click();
    constexpr std::array<const char*, Achsanzahl> namen{"X", "Y", "Z"};
    for (int a = 0; a < Achsanzahl; ++a) {
        zeilen_[static_cast<std::size_t>(a)].umbenennen->setText(
            QString::fromLatin1(namen[static_cast<std::size_t>(a)]));
        umbenennenExit(a);
    }
}

void TAnzeige_1::Speichern1Click() {
    ZuSpeichernde w;
    for (std::size_t i = 0; i < modusentwurf.size(); ++i) {
        if (modusEintraege_[i]->isChecked()) {
            w.anzeigemodus = QString::number(static_cast<int>(modusentwurf[i].modus));
        }
    }
    w.durchmesser = d_.konfiguration.durchmesser;
    for (int a = 0; a < Achsanzahl; ++a) {
        const auto i = static_cast<std::size_t>(a);
        w.achsnamen[i] = achsname(a);
        w.zaehlrichtungen[i] = normalEintraege_[i]->isChecked();
        w.zaehlrichtungen[i + Achsanzahl] = umkehrEintraege_[i]->isChecked();
        w.refverschiebung[i] = d_.parameter.Refverschiebung[i];
        w.periodenlaenge[i] = d_.parameter.Periodenlaenge[i];
        w.nachkommastellen[i] = d_.parameter.Nachkommastellen[i];
    }
    const Versionsangaben& v = d_.zustand.Versionsangaben;
    w.versionsinfo = {v.Kommentar, v.DateiversionDLL, v.DateiversionEXE, v.ProduktversionEXE};
    w.com = d_.zustand.ComClick;
    w.schnittstelleninfo = d_.zustand.Geraetestatus == 1.0 ? d_.zustand.Geraeteinfo : statustext(0);
    // Per-user settings: the folder comes with the first save; if it cannot, the write says so.
    einstellungsordnerAnlegen(ini_.pfad());
    if (!einstellungenSchreiben(ini_, w)) {
        d_.meldungen.show(meldung::fehler(QStringLiteral("In %1 kann nicht geschrieben werden")
                                              .arg(QDir::toNativeSeparators(ini_.pfad()))));
    }
}

void TAnzeige_1::LoeschenClick() {
    if (d_.meldungen.show(meldung::bestaetigen(QStringLiteral(
            "Soll die Schnittstelle in der INI Datei gelöscht werden?"))) != Answer::Yes) {
        return;
    }
    statusZeigen(QStringLiteral("Selvane von COM%1 getrennt").arg(d_.zustand.ComClick));
    d_.zustand.ComClick = 0;
    d_.bibliothek.usbClose(d_.zustand);
    verbindung_->schliessen();
    einstellungsordnerAnlegen(ini_.pfad());
    if (!ini_.schreiben(QStringLiteral("Schnittstelle"), QStringLiteral("COM"),
                        QStringLiteral("0"))) {
        d_.meldungen.show(meldung::fehler(QStringLiteral("In %1 kann nicht geschrieben werden")
                                              .arg(QDir::toNativeSeparators(ini_.pfad()))));
    }
}

void TAnzeige_1::ReferenzpunktverschiebungClick() {
    bAchseOben(false);
    fenster_.parameter->show();
    fenster_.parameter->raise();
}

QString TAnzeige_1::achsname(int achse) const {
    return zeilen_[static_cast<std::size_t>(achse)].umbenennen->text();
}

void TAnzeige_1::setzenClick(int achse) {
    const Achszeile& z = zeilen_[static_cast<std::size_t>(achse)];
    z.paintBox->auffrischen();
    if (const auto fehler =
            setzen(d_.zustand, achse, z.setzwert->currentText(), systemDecimalSeparator())) {
        d_.meldungen.show(meldung::fehler(*fehler));
        z.setzwert->setFocus();
        return;
    }
    z.setzwert->setEditText(QString());
}

void TAnzeige_1::nullenClick(int achse) {
    zeilen_[static_cast<std::size_t>(achse)].paintBox->auffrischen();
    nullen(d_.zustand, achse);
}

void TAnzeige_1::setzversatzLoeschenClick(int achse) {
    zeilen_[static_cast<std::size_t>(achse)].loeschen->setFocus();
    setzversatzLoeschen(d_.zustand, achse);
}

void TAnzeige_1::referenzpunktClick(int achse) {
    zeilen_[static_cast<std::size_t>(achse)].paintBox->auffrischen();
    setzversatzLoeschenClick(achse);
    d_.zustand.RefAngefordert[static_cast<std::size_t>(achse)] = true;
    // The interface box takes precedence once it has answered.
    if (!verbindung_->referenzAnfahren(achse + 1)) {
        d_.bibliothek.refPunktAnfahren(d_.zustand, achse + 1);
    }
}

void TAnzeige_1::hotkeyClick(int achse) {
    zeilen_[static_cast<std::size_t>(achse)].loeschen->setFocus();
}

void TAnzeige_1::setzwertExit(int achse) {
    // Every value left behind goes into the list, also an empty one and repeats.
    QComboBox* box = zeilen_[static_cast<std::size_t>(achse)].setzwert;
    const QString text = box->currentText();
    box->addItem(text);
    box->setEditText(text);
}

void TAnzeige_1::umbenennenClick(int achse) {
    QLineEdit* box = zeilen_[static_cast<std::size_t>(achse)].umbenennen;
    box->show();
    box->raise();
    box->setFocus();
    box->selectAll(); // typing replaces the old name, even in a box of one character
}

void TAnzeige_1::umbenennenExit(int achse) {
    const auto i = static_cast<std::size_t>(achse);
    const QString name = achsname(achse);
    if (fenster_.parameter != nullptr) {
        fenster_.parameter->achsnameSetzen(achse, name);
    }
    zaehlrichtungMenues_[i]->setTitle(name);
    zeilen_[i].buchstabe->setText(name);
    buchstabeAnpassen(achse);
    zeilen_[i].umbenennen->hide();
    if (fenster_.nullpunktdaten != nullptr) {
        fenster_.nullpunktdaten->achsnameSetzen(achse, name);
    }
    umbenennenEintraege_[i]->setText(name);
    beschriftungenNeu();
    // A longer name needs a wider letter and a narrower paint box: lay out whole at once.
    FormResize();
}

void TAnzeige_1::buchstabeAnpassen(int achse) {
    // The axis letter is as wide as its text, like a label that sizes itself.
    QLabel* label = zeilen_[static_cast<std::size_t>(achse)].buchstabe;
    const QFontMetrics metrics(label->font());
    label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
}

void TAnzeige_1::beschriftungenNeu() {
    const QString leer = QStringLiteral(" ");
    const QString labelX = zeilen_[0].buchstabe->text();
    const QString labelY = zeilen_[1].buchstabe->text();
    modusEintraege_[0]->setText(achsname(0));
    modusEintraege_[1]->setText(labelX + leer + achsname(1));
    modusEintraege_[2]->setText(labelX + leer + labelY + leer + achsname(2));
    XZalle1->setText(labelY + QStringLiteral(" mit ") + achsname(2) +
                     QStringLiteral(" verrechnen"));
    for (int a = 0; a < Achsanzahl; ++a) {
        zeilen_[static_cast<std::size_t>(a)].hotkey->setText(QLatin1Char('&') + achsname(a));
    }
}

void TAnzeige_1::X1Click() {
    modusSetzen(Anzeigemodus::X);
}
void TAnzeige_1::XZ1Click() {
    modusSetzen(Anzeigemodus::XZ);
}
void TAnzeige_1::XZZo1Click() {
    modusSetzen(Anzeigemodus::XZZo);
}
void TAnzeige_1::XZalle1Click() {
    modusSetzen(Anzeigemodus::ZmitZoVerrechnet);
}

void TAnzeige_1::Durchmesser1Click() {
    d_.konfiguration.durchmesser = !d_.konfiguration.durchmesser;
    Durchmesser1->setChecked(d_.konfiguration.durchmesser);
}

void TAnzeige_1::zaehlrichtungSetzen(int achse, bool umkehr) {
    const auto a = static_cast<std::size_t>(achse);
    d_.konfiguration.umkehr[a] = umkehr;
    normalEintraege_[a]->setChecked(!umkehr);
    umkehrEintraege_[a]->setChecked(umkehr);
}

void TAnzeige_1::uhrzeitZeigen(const QString& text) {
    if (statusPanels_[1]->text() != text) {
        statusPanels_[1]->setText(text);
    }
}

void TAnzeige_1::statusZeigen(const QString& text) {
    statusPanels_[0]->setText(text);
    statusPanels_[0]->repaint();
}

void TAnzeige_1::fensterVerbinden(const Nebenfenster& fenster) {
    fenster_ = fenster;
    if (fenster_.portdialog != nullptr) {
        fenster_.portdialog->setOeffnen([this](int nummer) {
            gespeicherterPort_ = false;
            verbindung_->portGewaehlt(nummer);
        });
    }
}

void TAnzeige_1::refKnoepfeFreigeben() {
    refKnoepfeSchalten(true);
}

void TAnzeige_1::refKnoepfeSchalten(bool frei) {
    for (auto& z : zeilen_) {
        z.referenz->setEnabled(frei);
    }
}

void TAnzeige_1::loeschenFreigeben() {
    Loeschen->setEnabled(true);
}

void TAnzeige_1::schleifeFreigeben() {
    if (!beendet_) {
        Schleife->start();
    }
}

void TAnzeige_1::telegrammZeigen(const QString& text) {
    Label4->setText(text);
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
    QPushButton* knopf = zeilen_[static_cast<std::size_t>(achse)].referenz;
    if (knopf->text() != text) {
        knopf->setText(text);
    }
}

void TAnzeige_1::ziffernfeldAuffrischen(int achse) {
    zeilen_[static_cast<std::size_t>(achse)].paintBox->auffrischen();
}

void TAnzeige_1::fehlerleisteFaerben(int achse, bool fehler) {
    auto& gefaerbt = leisteRot_[static_cast<std::size_t>(achse)];
    if (gefaerbt == fehler) {
        return; // every cycle asks; only a change costs
    }
    gefaerbt = fehler;
    QFrame* leiste = zeilen_[static_cast<std::size_t>(achse)].fehler;
    const QColor farbe = fehler ? rot : palette().color(QPalette::Button);
    if (leiste->palette().color(QPalette::Window) != farbe) {
        QPalette p = leiste->palette();
        p.setColor(QPalette::Window, farbe);
        leiste->setPalette(p);
    }
}

void TAnzeige_1::fehlerZeigen(int achse, const QString& text) {
    fehlerleisteFaerben(achse, true);
    zeilen_[static_cast<std::size_t>(achse)].paintBox->zeichnen(text);
}

void TAnzeige_1::wertZeigen(int achse, const QString& zeile, Darstellung darstellung) {
    if (darstellung != Darstellung::Eingefroren) {
        fehlerleisteFaerben(achse, false);
    }
    zeilen_[static_cast<std::size_t>(achse)].paintBox->zeichnen(zeile, darstellung ==
                                                                           Darstellung::Aktuell);
}

void TAnzeige_1::layoutAnpassen() {
    FormResize();
}

void TAnzeige_1::FormResize() {
    Layouteingaben e;
    e.client = client_->size();
    e.entwurf = entwurfsmasse_;
    e.buchstabeBreiteX = zeilen_[0].buchstabe->width();
    for (std::size_t a = 0; a < zeilen_.size(); ++a) {
        e.fehler[a] = d_.zustand.Fehlercode[a] > 0.0;
        e.achsnamen[a] = zeilen_[a].buchstabe->text();
    }
    const Hauptfensterlayout l = drehen::FormResize(e, messung_);
    for (std::size_t a = 0; a < zeilen_.size(); ++a) {
        d_.zustand.Ziffergroesse[a] = l.ziffergroesse[a];
    }
    layoutAnwenden(l);
}

void TAnzeige_1::layoutAnwenden(const Hauptfensterlayout& l) {
    const QFont befehle = QtTextMeasure::font({QStringLiteral("Arial"), true}, l.befehlsgroesse);
    const QFont nummern = QtTextMeasure::font({QStringLiteral("Arial"), false}, l.nummerngroesse);
    for (std::size_t i = 0; i < nummernspalten_.size(); ++i) {
        const Nummernspalte& s = nummernspalten_[i];
        s.label->setGeometry(l.label[i]);
        s.nummer->setGeometry(l.nummer[i]);
        s.updown->setGeometry(l.updown[i]);
        s.datei->setGeometry(l.datei[i]);
        s.memo->setGeometry(l.memo[i]);
        s.label->setFont(nummern);
        s.nummer->setFont(nummern);
    }
    for (std::size_t a = 0; a < zeilen_.size(); ++a) {
        const Achszeile& z = zeilen_[a];
        const QFont ziffern =
            QtTextMeasure::font({QStringLiteral("Arial"), false}, l.ziffergroesse[a]);
        z.anzeige->setGeometry(l.anzeige[a]);
        z.fehler->setGeometry(l.fehler);
        z.hotkey->setGeometry(l.hotkey);
        z.loeschen->setGeometry(l.loeschen);
        z.setzwert->setGeometry(l.setzwert);
        z.setzen->setGeometry(l.setzen);
        z.nullen->setGeometry(l.nullen);
        z.referenz->setGeometry(l.referenz);
        for (QWidget* w : std::initializer_list<QWidget*>{z.hotkey, z.loeschen, z.setzwert,
                                                          z.setzen, z.nullen, z.referenz}) {
            w->setFont(befehle);
        }
        z.panel->setGeometry(l.panel.left(), panelOben_[a], l.panel.width(), l.panel.height());
        z.umbenennen->resize(l.umbenennen);
        z.umbenennen->setFont(ziffern);
        z.buchstabe->setFont(ziffern);
        z.buchstabe->setGeometry(l.buchstabe[a]);
        z.paintBox->setFont(ziffern);
        z.paintBox->setGeometry(l.paintBox[a]);
    }
    StatusBar1->setGeometry(0, client_->height() - l.statusleisteHoehe, client_->width(),
                            l.statusleisteHoehe);
    statusPanels_[0]->setFixedWidth(l.statuspanel0Breite);
    StatusBar1->setFont(QtTextMeasure::font({QStringLiteral("Arial"), false}, l.statusgroesse));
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

} // namespace drehen
