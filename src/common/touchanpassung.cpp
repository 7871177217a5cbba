#include "common/touchanpassung.h"

#include "common/hoehenstreckung.h"
#include "common/widget_hilfen.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace drehen {

namespace {

constexpr const char* leistenEigenschaft = "leistenknopf";
constexpr int rand = 4;

// What a finger aims at.
bool istZiel(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) != nullptr ||
           qobject_cast<const QLineEdit*>(w) != nullptr ||
           qobject_cast<const QComboBox*>(w) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

// A widget whose children the window placed itself (a panel with its boxes), not a control
// made of parts of its own.
bool istBehaelter(const QWidget* w) {
    return !istZiel(w) && qobject_cast<const QAbstractScrollArea*>(w) == nullptr;
}

std::vector<QWidget*> direkteKinder(const QWidget& eltern) {
    std::vector<QWidget*> kinder;
    for (QWidget* k : eltern.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!k->isWindow()) {
            kinder.push_back(k);
        }
    }
    return kinder;
}

// Parents before their children.
void gezeichneteSammeln(const QWidget& eltern, std::vector<QWidget*>& aus) {
    for (QWidget* k : direkteKinder(eltern)) {
        aus.push_back(k);
        if (istBehaelter(k)) {
            gezeichneteSammeln(*k, aus);
        }
    }
}

bool vomFensterGesetzt(const QWidget* w, const QWidget& fenster) {
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != &fenster;
         p = p->parentWidget()) {
        if (!istBehaelter(p)) {
            return false;
        }
    }
    return true;
}

// The Tab order among the window's own controls, the parts inside a control left out.
std::vector<QPointer<QWidget>> tabfolgeLesen(QWidget& fenster) {
    std::vector<QPointer<QWidget>> folge;
    for (QWidget* w = fenster.nextInFocusChain(); w != nullptr && w != &fenster;
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->window() == &fenster &&
            vomFensterGesetzt(w, fenster)) {
            folge.emplace_back(w);
        }
    }
    return folge;
}

void tabfolgeSetzen(const std::vector<QPointer<QWidget>>& folge) {
    for (std::size_t i = 1; i < folge.size(); ++i) {
        if (folge[i - 1] != nullptr && folge[i] != nullptr) {
            QWidget::setTabOrder(folge[i - 1], folge[i]);
        }
    }
}

// Moves a control to another parent as it was: shown, or hidden on purpose.
void umhaengen(QWidget* w, QWidget* eltern) {
    const bool versteckt = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
    w->setParent(eltern);
    w->setVisible(!versteckt);
}

} // namespace

void alsLeistenknopf(QAbstractButton& knopf) {
    knopf.setProperty(leistenEigenschaft, true);
}

Touchanpassung::Touchanpassung(QWidget& fenster, int mindesthoehe)
    : QObject(&fenster), fenster_(fenster), mindesthoehe_(mindesthoehe) {
    setObjectName(QStringLiteral("Touchanpassung"));
}

Touchanpassung::~Touchanpassung() = default;

void Touchanpassung::setAktiv(bool aktiv) {
    if (aktiv == this->aktiv()) {
        return;
    }
    if (aktiv) {
        einrichten();
    } else {
        aufloesen();
    }
}

bool Touchanpassung::fuelltBildschirm() const {
    return (fenster_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

void Touchanpassung::einrichten() {
    QWidget& f = fenster_;
    groesse_ = f.size();
    minimum_ = f.minimumSize();
    maximum_ = f.maximumSize();
    const std::vector<QPointer<QWidget>> tabfolge = tabfolgeLesen(f);
    const QPointer<QWidget> fokus = f.focusWidget();
    const std::vector<QWidget*> kinder = direkteKinder(f);
    kinder_.assign(kinder.begin(), kinder.end());
    std::vector<QAbstractButton*> markiert;
    for (QAbstractButton* k :
         f.findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (k->property(leistenEigenschaft).toBool()) {
            markiert.push_back(k);
        }
    }

    bereich_ = new QScrollArea(&f);
    bereich_->setObjectName(QStringLiteral("Touchbereich"));
    bereich_->setFrameShape(QFrame::NoFrame);
    bereich_->setFocusPolicy(Qt::NoFocus);
    bereich_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bereich_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Inside the window before anything moves in, so every control stays in the same window.
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("Touchinhalt"));
    bereich_->setWidget(inhalt);
    leiste_ = new QWidget(&f);
    leiste_->setObjectName(QStringLiteral("Touchleiste"));
    const auto blaetterknopf = [this](const char* name, char16_t zeichen, const QString& text,
                                      int richtung) {
        auto* k = new QPushButton(QString(QChar(zeichen)), leiste_);
        k->setObjectName(QString::fromLatin1(name));
        k->setAccessibleName(text);
        k->setFocusPolicy(Qt::NoFocus);
        k->setFont(arial(mindesthoehe_ / 2, false));
        connect(k, &QPushButton::clicked, this, [this, richtung] { blaettern(richtung); });
        return k;
    };
    hoch_ = blaetterknopf("TouchHoch", u'\u25B2', tr("Nach oben blättern"), -1);
    runter_ = blaetterknopf("TouchRunter", u'\u25BC', tr("Nach unten blättern"), 1);
    const QScrollBar* leiste = bereich_->verticalScrollBar();
    connect(leiste, &QScrollBar::valueChanged, this, &Touchanpassung::blaetterknoepfeSchalten);
    connect(leiste, &QScrollBar::rangeChanged, this, &Touchanpassung::blaetterknoepfeSchalten);

    for (QAbstractButton* k : markiert) {
        ort(k).entwurf = k->geometry();
        umhaengen(k, leiste_);
        leistenknoepfe_.emplace_back(k);
    }
    for (QWidget* k : kinder) {
        if (k->parentWidget() == &f) {
            umhaengen(k, inhalt);
        }
    }
    bereich_->show();
    leiste_->show();
    tabfolgeSetzen(tabfolge);
    if (fokus != nullptr) {
        fokus->setFocus(Qt::OtherFocusReason);
    }
    // A control the focus comes to is scrolled into view, whoever moved the focus.
    fokusFolgen_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
        if (bereich_ != nullptr && neu != nullptr && bereich_->widget()->isAncestorOf(neu)) {
            bereich_->ensureWidgetVisible(neu, 0, mindesthoehe_ / 2);
        }
    });
    f.installEventFilter(this);
    anpassen();
}

void Touchanpassung::aufloesen() {
    QWidget& f = fenster_;
    f.removeEventFilter(this);
    disconnect(fokusFolgen_);
    const std::vector<QPointer<QWidget>> tabfolge = tabfolgeLesen(f);
    const QPointer<QWidget> fokus = f.focusWidget();
    // In their first order, so that what overlaps is stacked as drawn.
    for (const QPointer<QWidget>& k : kinder_) {
        if (k != nullptr) {
            umhaengen(k, &f);
        }
    }
    kinder_.clear();
    for (const Ort& o : orte_) {
        if (o.w != nullptr && o.w->geometry() == o.gesetzt) {
            o.w->setGeometry(o.entwurf);
        }
    }
    orte_.clear();
    leistenknoepfe_.clear();
    delete bereich_;
    bereich_ = nullptr;
    delete leiste_;
    leiste_ = nullptr;
    hoch_ = runter_ = nullptr;
    f.setMinimumSize(minimum_);
    f.setMaximumSize(maximum_);
    if (!fuelltBildschirm()) {
        f.resize(groesse_);
    }
    tabfolgeSetzen(tabfolge);
    if (fokus != nullptr) {
        fokus->setFocus(Qt::OtherFocusReason);
    }
    // A window that lays itself out does so again for its size, as drawn.
    QResizeEvent neu(f.size(), f.size());
    QCoreApplication::sendEvent(&f, &neu);
}

bool Touchanpassung::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &fenster_ && bereich_ != nullptr) {
        switch (event->type()) {
        case QEvent::Resize:
            // The window lays itself out first; the stretch follows its layout.
            watched->event(event);
            anpassen();
            return true;
        case QEvent::Show:
            watched->event(event);
            imBildschirmHalten();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

Touchanpassung::Ort& Touchanpassung::ort(QWidget* w) {
    const auto gefunden = std::ranges::find_if(orte_, [w](const Ort& o) { return o.w == w; });
    if (gefunden != orte_.end()) {
        return *gefunden;
    }
    orte_.push_back({w, w->geometry(), {}});
    return orte_.back();
}

// What the window has placed anew since the last stretch is its drawing now; what still stands
// where the stretch put it keeps the drawn place recorded. A label fitted to its text keeps
// its place and takes its new size.
void Touchanpassung::entwurfAufnehmen(Ort& o) const {
    const QRect jetzt = o.w->geometry();
    if (jetzt == o.gesetzt || o.gesetzt.isNull()) {
        return;
    }
    if (jetzt.topLeft() == o.gesetzt.topLeft()) {
        o.entwurf.setSize(jetzt.size());
    } else {
        o.entwurf = jetzt;
    }
}

void Touchanpassung::anpassen() {
    if (bereich_ == nullptr || laeuft_) {
        return;
    }
    const QScopedValueRollback sperre(laeuft_, true);
    const int inhaltHoehe = streckenUndFuellen();
    const int leistenhoehe = mindesthoehe_ + 2 * rand;
    fensterhoeheSetzen(inhaltHoehe, leistenhoehe);
    const int breite = fenster_.width();
    const int hoehe = fenster_.height();
    bereich_->setGeometry(0, 0, breite, std::max(hoehe - leistenhoehe, 0));
    bereich_->widget()->resize(breite, inhaltHoehe);
    leiste_->setGeometry(0, hoehe - leistenhoehe, breite, leistenhoehe);
    leisteBelegen(breite);
    blaetterknoepfeSchalten();
    imBildschirmHalten();
}

int Touchanpassung::streckenUndFuellen() {
    const QWidget* inhalt = bereich_->widget();
    std::vector<QWidget*> gezeichnet;
    gezeichneteSammeln(*inhalt, gezeichnet);
    // Drawn places in the content's coordinates: a control's place is its parent's plus its own.
    QHash<const QWidget*, QRect> vorher;
    std::vector<QRect> alle;
    std::vector<QRect> ziele;
    for (QWidget* w : gezeichnet) {
        Ort& o = ort(w);
        entwurfAufnehmen(o);
        const QWidget* eltern = w->parentWidget();
        const QRect r =
            o.entwurf.translated(eltern == inhalt ? QPoint() : vorher.value(eltern).topLeft());
        vorher.insert(w, r);
        alle.push_back(r);
        if (istZiel(w) && w->isVisibleTo(inhalt)) {
            ziele.push_back(r);
        }
    }
    const int spanne = fuelltBildschirm() ? fenster_.height() : groesse_.height();
    const Hoehenstreckung streckung(alle, ziele, spanne, mindesthoehe_);
    int unten = 0;
    for (QWidget* w : gezeichnet) {
        const QRect neu = streckung.abbilden(vorher.value(w));
        const QWidget* eltern = w->parentWidget();
        const int elternOben =
            eltern == inhalt ? 0 : streckung.abbilden(vorher.value(eltern)).top();
        Ort& o = ort(w);
        o.gesetzt = {o.entwurf.left(), neu.top() - elternOben, o.entwurf.width(), neu.height()};
        w->setGeometry(o.gesetzt);
        if (!w->isHidden() || !w->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            unten = std::max(unten, neu.top() + neu.height());
        }
    }
    // The drawing's empty margin below its last control is left out: room is short on a panel.
    return unten + 2 * rand;
}

void Touchanpassung::leisteBelegen(int breite) {
    int links = rand;
    const int blaetterBreite = mindesthoehe_ * 4 / 3;
    for (QPushButton* k : {hoch_, runter_}) {
        k->setGeometry(links, rand, blaetterBreite, mindesthoehe_);
        links += blaetterBreite + rand;
    }
    // At the strip's right end, in the drawing's reading order.
    std::vector<Ort*> knoepfe;
    for (const QPointer<QWidget>& k : leistenknoepfe_) {
        if (k != nullptr && !k->isHidden()) {
            Ort& o = ort(k);
            entwurfAufnehmen(o);
            knoepfe.push_back(&o);
        }
    }
    std::ranges::sort(knoepfe, [](const Ort* a, const Ort* b) {
        return std::pair(a->entwurf.top(), a->entwurf.left()) <
               std::pair(b->entwurf.top(), b->entwurf.left());
    });
    int gesamt = 0;
    for (const Ort* o : knoepfe) {
        gesamt += std::max(o->entwurf.width(), o->w->sizeHint().width()) + rand;
    }
    int x = std::max(breite - gesamt, links);
    for (Ort* o : knoepfe) {
        const int b = std::max(o->entwurf.width(), o->w->sizeHint().width());
        o->gesetzt = {x, rand, b, mindesthoehe_};
        o->w->setGeometry(o->gesetzt);
        x += b + rand;
    }
}

void Touchanpassung::fensterhoeheSetzen(int inhaltHoehe, int leistenhoehe) {
    if (fuelltBildschirm()) {
        return;
    }
    QWidget& f = fenster_;
    int hoehe = inhaltHoehe + leistenhoehe;
    if (const QScreen* bildschirm = f.screen()) {
        const int rahmen = f.frameGeometry().height() - f.height();
        hoehe = std::min(hoehe, bildschirm->availableGeometry().height() - rahmen);
    }
    f.setMinimumSize(minimum_.width(), std::min(minimum_.height(), hoehe));
    f.setMaximumSize(maximum_.width(), std::max(maximum_.height(), hoehe));
    f.resize(f.width(), hoehe);
}

void Touchanpassung::imBildschirmHalten() {
    const QScreen* bildschirm = fenster_.screen();
    if (fuelltBildschirm() || bildschirm == nullptr) {
        return;
    }
    const QRect frei = bildschirm->availableGeometry();
    const QRect r = fenster_.frameGeometry();
    const QPoint ort(
        std::clamp(r.left(), frei.left(), std::max(frei.left(), frei.right() - r.width() + 1)),
        std::clamp(r.top(), frei.top(), std::max(frei.top(), frei.bottom() - r.height() + 1)));
    if (ort != r.topLeft()) {
        fenster_.move(ort);
    }
}

void Touchanpassung::blaettern(int richtung) {
    QScrollBar* s = bereich_->verticalScrollBar();
    s->setValue(s->value() + richtung * std::max(s->pageStep() - mindesthoehe_, mindesthoehe_));
}

void Touchanpassung::blaetterknoepfeSchalten() {
    if (bereich_ == nullptr) {
        return;
    }
    const QScrollBar* s = bereich_->verticalScrollBar();
    const bool noetig = bereich_->widget()->height() > bereich_->height();
    for (QPushButton* k : {hoch_, runter_}) {
        k->setVisible(noetig);
    }
    hoch_->setEnabled(s->value() > s->minimum());
    runter_->setEnabled(s->value() < s->maximum());
}

} // namespace drehen
