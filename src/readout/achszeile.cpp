#include "readout/achszeile.h"

#include "common/qt_text_measure.h"
#include "common/widget_hilfen.h"
#include "readout/ziffernfeld.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <array>

namespace drehen {

namespace {

constexpr int zifferPixel = 67;
const QColor rot(Qt::red);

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
    bool grossbuchstaben; // the rename box turns what is typed into capitals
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
     "Fehler1",
     true},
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
     "Fehler2",
     true},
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
     "Fehler3",
     false},
}};

const Achsentwurf& entwurf(int achse) {
    return achsentwurf[static_cast<std::size_t>(achse)];
}

} // namespace

Achszeile::Achszeile(int achse, QWidget* parent) : QWidget(parent), achse_(achse) {
    const Achsentwurf& e = entwurf(achse);
    setObjectName(QString::fromLatin1(e.anzeige));
    setGeometry(0, e.anzeigeOben, 441, 161);
    panelOben_ = e.panelOben;
    anlegen();
    verbinden();
    hide();
}

void Achszeile::anlegen() {
    const Achsentwurf& e = entwurf(achse_);
    panel_ = drehen::anlegen<QFrame>(this, e.panel, {8, e.panelOben, 425, 81});
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Sunken);
    panel_->setFont(arial(zifferPixel, false));

    buchstabe_ = drehen::anlegen<QLabel>(panel_, e.buchstabe, {15, 1, e.buchstabeBreite, 75},
                                         QString::fromLatin1(e.buchstabeText));
    buchstabe_->setAlignment(Qt::AlignCenter);
    umbenennen_ = drehen::anlegen<QLineEdit>(panel_, e.umbenennen, {14, 8, 73, 65});
    umbenennen_->setFont(arial(49, false));
    umbenennen_->setMaxLength(e.umbenennenLaenge);
    umbenennen_->hide();

    paintBox_ = drehen::anlegen<Ziffernfeld>(panel_, e.paintBox, {93, 1, 326, 75});
    paintBox_->setFont(arial(zifferPixel, false));

    const QFont knopfschrift = arial(12, true);
    auto knopf = [&](const char* name, QRect ort, const QString& text) {
        auto* b = drehen::anlegen<QPushButton>(this, name, ort, text);
        b->setFont(knopfschrift);
        textfarbe(b, Qt::black);
        return b;
    };
    hotkey_ = knopf(e.hotkey, {8, 104, 17, 25}, QString::fromLatin1(e.hotkeyText));
    loeschen_ = knopf(e.loeschen, {48, 104, 41, 25}, QStringLiteral("CE"));
    setzwert_ = drehen::anlegen<QComboBox>(this, e.setzwert, {112, e.setzwertOben, 89, 26});
    setzwert_->setEditable(true);
    setzwert_->lineEdit()->setMaxLength(9);
    setzwert_->setFont(arial(15, true));
    textfarbe(setzwert_, Qt::black);
    setzen_ = knopf(e.setzen, {216, 104, 49, 25}, tr("Setzen"));
    nullen_ = knopf(e.nullen, {280, 104, 49, 25}, tr("Nullen"));
    referenz_ = knopf(e.referenz, {e.referenzLinks, 104, e.referenzBreite, 25}, tr("Ref"));
    referenz_->setEnabled(false);

    fehler_ = drehen::anlegen<QFrame>(this, e.fehler, {9, 135, 424, 25});
    fehler_->setAutoFillBackground(true);
}

void Achszeile::verbinden() {
    // The hot key only takes the focus into the row.
    connect(hotkey_, &QPushButton::clicked, loeschen_, [this] { loeschen_->setFocus(); });
    connect(loeschen_, &QPushButton::clicked, this, &Achszeile::loeschenGeklickt);
    connect(setzen_, &QPushButton::clicked, this, &Achszeile::setzenGeklickt);
    connect(nullen_, &QPushButton::clicked, this, &Achszeile::nullenGeklickt);
    connect(referenz_, &QPushButton::clicked, this, &Achszeile::referenzGeklickt);
    setTabOrder(hotkey_, loeschen_);
    setTabOrder(loeschen_, setzwert_);
    setTabOrder(setzwert_, setzen_);
    setTabOrder(setzen_, nullen_);
    setTabOrder(nullen_, referenz_);
    if (entwurf(achse_).grossbuchstaben) {
        connect(umbenennen_, &QLineEdit::textEdited, umbenennen_, [box = umbenennen_] {
            const int cursor = box->cursorPosition();
            box->setText(box->text().toUpper());
            box->setCursorPosition(cursor);
        });
    }
    setzwert_->installEventFilter(this);
    umbenennen_->installEventFilter(this);
    buchstabe_->installEventFilter(this);
    paintBox_->installEventFilter(this);
}

bool Achszeile::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == setzwert_) {
        setzwertVerlassen();
    } else if (event->type() == QEvent::FocusOut && watched == umbenennen_ &&
               umbenennen_->isVisible()) {
        umbenennenVerlassen();
    } else if (event->type() == QEvent::MouseButtonPress && watched == buchstabe_) {
        umbenennenBeginnen();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == paintBox_ &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
               paintBox_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Q_EMIT ziffernGetippt();
    }
    return QWidget::eventFilter(watched, event);
}

void Achszeile::setzwertVerlassen() {
    // Every value left behind goes into the list, also an empty one and repeats.
    const QString text = setzwert_->currentText();
    setzwert_->addItem(text);
    setzwert_->setEditText(text);
}

QString Achszeile::name() const {
    return umbenennen_->text();
}

void Achszeile::nameSetzen(const QString& name) {
    umbenennen_->setText(name);
    umbenennenVerlassen();
}

void Achszeile::umbenennenBeginnen() {
    umbenennen_->show();
    umbenennen_->raise();
    umbenennen_->setFocus();
    umbenennen_->selectAll(); // typing replaces the old name, even in a box of one character
}

void Achszeile::umbenennenVerlassen() {
    buchstabe_->setText(name());
    buchstabeAnpassen();
    umbenennen_->hide();
    Q_EMIT umbenannt(name());
}

void Achszeile::buchstabeAnpassen() {
    // The axis letter is as wide as its text, like a label that sizes itself.
    const QFontMetrics metrics(buchstabe_->font());
    buchstabe_->resize(metrics.horizontalAdvance(buchstabe_->text()), metrics.height());
}

void Achszeile::hotkeyBeschriften(const QString& text) {
    hotkey_->setText(text);
}

void Achszeile::refBeschriften(const QString& text) {
    if (referenz_->text() != text) {
        referenz_->setText(text);
    }
}

void Achszeile::fehlerleisteFaerben(bool fehler) {
    if (leisteRot_ == fehler) {
        return; // every cycle asks; only a change costs
    }
    leisteRot_ = fehler;
    const QColor farbe = fehler ? rot : palette().color(QPalette::Button);
    if (fehler_->palette().color(QPalette::Window) != farbe) {
        QPalette p = fehler_->palette();
        p.setColor(QPalette::Window, farbe);
        fehler_->setPalette(p);
    }
}

void Achszeile::fehlerZeigen(const QString& text) {
    fehlerleisteFaerben(true);
    paintBox_->zeichnen(text);
}

void Achszeile::wertZeigen(const QString& zeile, Darstellung darstellung) {
    if (darstellung != Darstellung::Eingefroren) {
        fehlerleisteFaerben(false);
    }
    paintBox_->zeichnen(zeile, darstellung == Darstellung::Aktuell);
}

void Achszeile::entwurfsmasseEintragen(Entwurfsmasse& masse) const {
    masse.buttonX = hotkey_->size();
    masse.loeschenBreite = loeschen_->width();
    masse.setzenBreite = setzen_->width();
    masse.nullenBreite = nullen_->width();
    masse.referenzBreite = referenz_->width();
    masse.umbenennenBreite = umbenennen_->width();
}

void Achszeile::layoutAnwenden(const Hauptfensterlayout& l) {
    const auto a = static_cast<std::size_t>(achse_);
    const QFont befehle = QtTextMeasure::font({QStringLiteral("Arial"), true}, l.befehlsgroesse);
    const QFont ziffern = QtTextMeasure::font({QStringLiteral("Arial"), false}, l.ziffergroesse[a]);
    setGeometry(l.anzeige[a]);
    fehler_->setGeometry(l.fehler);
    hotkey_->setGeometry(l.hotkey);
    loeschen_->setGeometry(l.loeschen);
    setzwert_->setGeometry(l.setzwert);
    setzen_->setGeometry(l.setzen);
    nullen_->setGeometry(l.nullen);
    referenz_->setGeometry(l.referenz);
    for (QWidget* w : std::initializer_list<QWidget*>{hotkey_, loeschen_, setzwert_, setzen_,
                                                      nullen_, referenz_}) {
        w->setFont(befehle);
        w->setVisible(!w->geometry().isEmpty());
    }
    panel_->setGeometry(l.panel.left(), panelOben_, l.panel.width(), l.panel.height());
    umbenennen_->resize(l.umbenennen);
    umbenennen_->setFont(ziffern);
    buchstabe_->setFont(ziffern);
    buchstabe_->setGeometry(l.buchstabe[a]);
    paintBox_->setFont(ziffern);
    paintBox_->setGeometry(l.paintBox[a]);
}

} // namespace drehen
