#include "app/info_fenster.h"

#include "common/hilfe.h"
#include "common/touchanpassung.h"
#include "device/sensorbibliothek.h"
#include "platform/versionsinfo.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <array>

namespace drehen {

namespace {

// The design places "ok" below the last label; the client is tall enough to show it.
constexpr QSize entwurfsgroesse{783, 362};
constexpr int labelPixel = 20;
constexpr int adressePixel = 27;
constexpr QRect okOrt{246, 315, 92, 31};

struct Zeile {
    const char* name;
    int oben;
    QString Versionsangaben::*wert; // none: the label keeps its design text
    const char* praefix;
};

constexpr int labelLinks = 20;

// Top to bottom. The blanks in the prefixes line up the colons in the design font.
const std::array<Zeile, 6> zeilen{{
    {"Label10", 20, &Versionsangaben::Kommentar, ""},
    {"Label1", 59, &Versionsangaben::DateiversionDLL,
     QT_TRANSLATE_NOOP("drehen::TInfo", "DLL Version        : ")},
    {"Label3", 89, &Versionsangaben::DateiversionEXE,
     QT_TRANSLATE_NOOP("drehen::TInfo", "Dateiversion        : ")},
    {"Label8", 118, &Versionsangaben::ProduktversionEXE,
     QT_TRANSLATE_NOOP("drehen::TInfo", "Produktversion    : ")},
    {"Label5", 148, &Versionsangaben::Rechtsvermerk,
     QT_TRANSLATE_NOOP("drehen::TInfo", "Copyright             : ")},
    {"Label2", 193, nullptr, QT_TRANSLATE_NOOP("drehen::TInfo", "USB Firmware Version")},
}};

constexpr int adresseOben = 248;

} // namespace

TInfo::TInfo(InfoDienste dienste, QWidget* parent)
    : QWidget(parent), d_(std::move(dienste)), m_(Entwurfsmassstab::fuerBildschirm()) {
    setObjectName(QStringLiteral("TInfo"));
    setWindowTitle(tr("Info"));
    hilfe::schluesselSetzen(*this, hilfe::Info);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(m_.px(entwurfsgroesse.width()), m_.px(entwurfsgroesse.height()));
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen()) {
        move(bildschirm->geometry().center() - rect().center());
    }

    versionenLesen();
    beschriftungenAnlegen();
    knopfAnlegen();
}

void TInfo::versionenLesen() {
    Versionsangaben& v = d_.zustand.Versionsangaben;
    // The library file beside the program (the demo's in the demo), whatever the loader would find
    // on its search path.
    const QString bibliothek =
        d_.sensorbibliothek.isEmpty()
            ? QDir(d_.zustand.Programmverzeichnis).filePath(sensorbibliothekDatei)
            : d_.sensorbibliothek;
    v.DateiversionDLL = VersionsinfoLesen(bibliothek, QStringLiteral("ProductVersion"));
    v.DateiversionEXE = eigeneVersionsinfo(QStringLiteral("FileVersion"));
    v.Rechtsvermerk = eigeneVersionsinfo(QStringLiteral("LegalCopyRight"));
    v.ProduktversionEXE = eigeneVersionsinfo(QStringLiteral("ProductVersion"));
    v.Kommentar = eigeneVersionsinfo(QStringLiteral("Comments"));
}

void TInfo::beschriftungenAnlegen() {
    for (const Zeile& z : zeilen) {
        QString text = *z.praefix == '\0' ? QString() : tr(z.praefix);
        if (z.wert != nullptr) {
            text += d_.zustand.Versionsangaben.*z.wert;
        }
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(z.name));
        label->setFont(m_.arial(labelPixel));
        label->move(m_.px(labelLinks), m_.px(z.oben));
        label->adjustSize();
    }
    Label2 = label("Label2");

    Label11 = new QLabel(tr("Handbuch öffnen"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    QFont schrift = m_.arial(adressePixel);
    schrift.setUnderline(true);
    Label11->setFont(schrift);
    QPalette farben = Label11->palette();
    farben.setColor(QPalette::WindowText, Qt::blue);
    Label11->setPalette(farben);
    Label11->setCursor(Qt::PointingHandCursor);
    Label11->move(m_.px(labelLinks), m_.px(adresseOben));
    Label11->adjustSize();
    Label11->installEventFilter(this);
}

void TInfo::knopfAnlegen() {
    info_ok = new QPushButton(QStringLiteral("ok"), this);
    info_ok->setObjectName(QStringLiteral("info_ok"));
    info_ok->setFont(m_.arial(labelPixel));
    info_ok->setGeometry(m_.ort(okOrt));
    alsLeistenknopf(*info_ok);
    connect(info_ok, &QPushButton::clicked, this, &TInfo::info_okClick);
}

QLabel* TInfo::label(const char* name) const {
    return findChild<QLabel*>(QString::fromLatin1(name));
}

void TInfo::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Nothing of ours confines the cursor, so becoming inactive needs no release.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
}

bool TInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label11 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label11Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TInfo::FormActivate() {
    const Messzustand& z = d_.zustand;
    Label2->setText(z.Firmwareversion != 0.0 ? z.Geraeteinfo
                    : d_.statustext          ? d_.statustext()
                                             : QString());
    Label2->adjustSize();
}

void TInfo::info_okClick() {
    if (d_.bAchseOben) {
        d_.bAchseOben(true);
    }
    // The window stays open behind the main window until it is shown again.
    if (d_.hauptfensterNachVorn) {
        d_.hauptfensterNachVorn();
    }
}

void TInfo::Label11Click() {
    if (d_.adresseOeffnen) {
        d_.adresseOeffnen(QUrl::fromLocalFile(d_.handbuch));
    }
}

} // namespace drehen
