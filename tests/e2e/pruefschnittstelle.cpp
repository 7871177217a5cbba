/*
 * Receives command lines within the program's event loop, finds Qt objects by name and either
 * reports on them or operates them with synthetic input. A command checks its target at once and
 * returns an answer with a list of steps; the answer is written immediately, while the steps wait
 * in one queue that weiter works off in order from timers. As actions do not run inside the read
 * handler, a step held up in a modal box leaves later commands readable, and their steps can
 * operate that box. "abwarten" is a queued step itself, so its answer marks the end of the steps
 * before it.
 */
#include "e2e/pruefschnittstelle.h"

#include "e2e/pruefprotokoll.h"
#include "readout/ziffernfeld.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <array>
#include <cerrno>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace drehen::pruefung {

namespace {

// A window manager activates at once; the offscreen platform does so from its event queue.
constexpr int aktivierungsfristMs = 2000;
// The delay before a step that is not ready yet is looked at again.
constexpr int wiederholungMs = 5;
// Only the size of one read, not a limit on a command: longer lines gather in puffer_.
constexpr std::size_t leseblock = 4096;

// The answer is sent before the steps run, so it can report what was found wrong beforehand but
// not how the steps went. Queries and refusals have no steps.
struct Ergebnis {
    QStringList antwort;
    std::vector<Schritt> schritte;
};

Ergebnis beantwortet(QStringList felder = {}) {
    felder.prepend(antwortOk);
    return {felder, {}};
}

Ergebnis abgelehnt(const QString& grund) {
    return {{antwortFehler, grund}, {}};
}

// Collects objects of any type by object name; finden then narrows them down by type. The target
// is "name", or "window/name" to search one window only.
QList<QObject*> kandidaten(const QString& ziel) {
    // For "Form1/Edit1" the slash is at 5, giving "Form1" and "Edit1". Without a slash the index
    // is -1, so mid(0) takes the whole text as the name and every top-level window is searched.
    const qsizetype trenner = ziel.indexOf(u'/');
    const QString fenstername = trenner < 0 ? QString() : ziel.left(trenner);
    const QString name = ziel.mid(trenner + 1);
    QList<QObject*> treffer;
    // A dialog with a parent is a top-level widget and also a child of its parent's window, so the
    // search can meet it twice. Without this check finden would call it ambiguous.
    auto aufnehmen = [&treffer](QObject* o) {
        if (!treffer.contains(o)) {
            treffer.append(o);
        }
    };
    for (QWidget* fenster : QApplication::topLevelWidgets()) {
        if (!fenstername.isEmpty() && fenster->objectName() != fenstername) {
            continue;
        }
        if (fenster->objectName() == name) {
            aufnehmen(fenster);
        }
        for (QObject* o : fenster->findChildren<QObject*>(name)) {
            aufnehmen(o);
        }
    }
    return treffer;
}

// Either objekt is set and fehler is empty, or objekt is null and fehler holds the reason for the
// answer.
template <typename T> struct Fund {
    T* objekt = nullptr;
    QString fehler;
};

// The type is part of the search: an object that has the name but is not a T is passed over, so
// the same name may serve a QAction and a widget.
template <typename T> Fund<T> finden(const QString& ziel) {
    QList<T*> passend;
    for (QObject* o : kandidaten(ziel)) {
        if (auto* t = qobject_cast<T*>(o)) {
            passend.append(t);
        }
    }
    if (passend.isEmpty()) {
        return {nullptr, QStringLiteral("nicht gefunden: ") + ziel};
    }
    if (passend.size() > 1) {
        // A submenu and its entry share their name; the menu is what the user sees.
        QList<T*> widgets;
        for (T* t : passend) {
            if (t->isWidgetType()) {
                widgets.append(t);
            }
        }
        // With an action and its menu as matches exactly one widget remains and wins. Two widgets,
        // or several actions and no widget, stay ambiguous and are refused rather than guessed.
        if (widgets.size() != 1) {
            return {nullptr, QStringLiteral("mehrdeutig: ") + ziel};
        }
        return {widgets.front(), {}};
    }
    return {passend.front(), {}};
}

// The order of the casts matters: labels, buttons, fields and menus are widgets too, so the
// general QWidget case comes last, or they would all give their window title. An object that is
// none of these gives an empty text.
QString angezeigterText(QObject* o) {
    if (auto* z = qobject_cast<Ziffernfeld*>(o)) {
        return z->zeile();
    }
    if (auto* l = qobject_cast<QLabel*>(o)) {
        return l->text();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        return b->text();
    }
    if (auto* e = qobject_cast<QLineEdit*>(o)) {
        return e->text();
    }
    if (auto* c = qobject_cast<QComboBox*>(o)) {
        return c->currentText();
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(o)) {
        return p->toPlainText();
    }
    if (auto* m = qobject_cast<QMenu*>(o)) {
        return m->title();
    }
    if (auto* a = qobject_cast<QAction*>(o)) {
        return a->text();
    }
    if (auto* w = qobject_cast<QWidget*>(o)) {
        return w->windowTitle();
    }
    return {};
}

// "fehler" is here the name of an icon and stands in a later field, so it does not clash with the
// leading "fehler" of a refusal.
QString symbolname(QMessageBox::Icon symbol) {
    switch (symbol) {
    case QMessageBox::Information:
        return QStringLiteral("information");
    case QMessageBox::Warning:
        return QStringLiteral("warnung");
    case QMessageBox::Critical:
        return QStringLiteral("fehler");
    case QMessageBox::Question:
        return QStringLiteral("frage");
    case QMessageBox::NoIcon:
        break;
    }
    return QStringLiteral("keins");
}

// Removes the mnemonic marks, so that a test names a button as it is read: "&Ja" becomes "Ja".
QString knopftext(const QAbstractButton* knopf) {
    QString text = knopf->text();
    text.remove(u'&');
    return text;
}

// A modal window blocks everything except itself and the windows it owns. From the widget's window
// the loop climbs to the window of each parent: a popup owned by the modal dialog reaches that
// dialog and stays usable, while the main window behind it runs out of parents and is blocked.
bool blockiert(const QWidget* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return false;
    }
    for (const QWidget* f = w->window(); f != nullptr;
         f = f->parentWidget() != nullptr ? f->parentWidget()->window() : nullptr) {
        if (f == modal) {
            return false;
        }
    }
    return true;
}

// Why a user could not operate the control now; empty when they could.
QString nichtBedienbar(const QWidget* w) {
    // The first obstacle found is the one reported, so a hidden and disabled control is called not
    // visible.
    if (!w->isVisible()) {
        return QStringLiteral("nicht sichtbar: ") + w->objectName();
    }
    if (!w->isEnabled()) {
        return QStringLiteral("gesperrt: ") + w->objectName();
    }
    if (blockiert(w)) {
        return QStringLiteral("hinter einem modalen Fenster: ") + w->objectName();
    }
    return {};
}

// The menu bar through which a user reaches the entry: the entry and every menu on the way to it
// enabled. None when it cannot be reached.
QMenuBar* erreichbareLeiste(QAction* aktion) {
    if (!aktion->isEnabled() || !aktion->isVisible()) {
        return nullptr;
    }
    // An action can sit in several menus. A menu's own action goes through the same checks by
    // recursion, so a disabled parent menu closes only that path and the next one is tried.
    for (QObject* o : aktion->associatedObjects()) {
        if (auto* leiste = qobject_cast<QMenuBar*>(o)) {
            return leiste;
        }
        if (auto* menue = qobject_cast<QMenu*>(o)) {
            if (QMenuBar* leiste = erreichbareLeiste(menue->menuAction())) {
                return leiste;
            }
        }
    }
    return nullptr;
}

// An open popup has the keyboard, as the window system would have it.
QWidget* tastenziel(QWidget* w) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // A popup without a focused child gets the key itself.
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    }
    return w;
}

void tippen(QWidget* w, const QString& text) {
    constexpr char16_t ascii = 128;
    for (const QChar c : text) {
        // keyClick derives the key from an ASCII character, as for "7" with code 55. A character
        // such as "ä" with code 228 is sent as text with an unknown key, which is enough for an
        // input field to insert it.
        if (c.unicode() < ascii) {
            QTest::keyClick(w, static_cast<char>(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Where the text goes: an editable combo box types into its line.
QWidget* eingabeteil(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w); c != nullptr && c->lineEdit() != nullptr) {
        return c->lineEdit();
    }
    return w;
}

// By the time a step runs its command has already been answered, so trouble found then goes to the
// message output instead of into an answer.
void warnen(const QString& text) {
    qWarning("pruefling: %s", qUtf8Printable(text));
}

// A click first activates the window, as a window manager does.
Schritt aktivieren(const QPointer<QWidget>& w) {
    // The empty first part means no condition: the step runs as soon as it is at the front.
    // Activation may take effect later, which is why aktivWarten follows it.
    return {{}, [w] {
                if (w && QApplication::activeWindow() != w->window()) {
                    w->window()->activateWindow();
                }
            }};
}

// A step that only waits and does nothing itself. The clock is shared because std::function may
// copy the lambda, and all copies must measure the same time.
Schritt aktivWarten(const QPointer<QWidget>& w) {
    auto uhr = std::make_shared<QElapsedTimer>();
    return {[w, uhr] {
                // Started at the first look, not when queued, so time spent behind other steps
                // does not count.
                if (!uhr->isValid()) {
                    uhr->start();
                }
                // A vanished widget or an expired limit also counts as ready; otherwise this step
                // would hold up the queue for good. The step behind it then checks the widget
                // itself.
                return !w || QApplication::activeWindow() == w->window() ||
                       uhr->elapsed() > aktivierungsfristMs;
            },
            {}};
}

// Checked again when it runs: a box may have come up since the command was read.
Schritt bedienen(const QPointer<QWidget>& w, std::function<void(QWidget*)> handgriff) {
    return {{}, [w, handgriff = std::move(handgriff)] {
                if (!w) {
                    warnen(QStringLiteral("Ziel verschwunden"));
                    return;
                }
                // A step that is skipped still counts as done: the queue goes on and "abwarten" is
                // answered. The warning is what tells of it.
                if (const QString grund = nichtBedienbar(w); !grund.isEmpty()) {
                    warnen(grund);
                    return;
                }
                handgriff(w);
            }};
}

// Puts the activation and the wait for it in front of the given steps, so that these find their
// window active.
std::vector<Schritt> amFenster(const QPointer<QWidget>& w, std::vector<Schritt> danach) {
    std::vector<Schritt> schritte{aktivieren(w), aktivWarten(w)};
    for (Schritt& s : danach) {
        schritte.push_back(std::move(s));
    }
    return schritte;
}

// Without a position the click goes to the middle of the widget.
void klick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// Typing only where the click put the focus; an error box of the box left before may have
// moved it elsewhere.
Schritt eintippen(const QPointer<QWidget>& w, const QString& text) {
    return bedienen(w, [text](QWidget* z) {
        if (!z->hasFocus()) {
            warnen(QStringLiteral("ohne Fokus, nichts getippt: ") + z->objectName());
            return;
        }
        // Selects the old content so that the first typed character replaces it. With an empty
        // text nothing is typed, and the old content stays, selected.
        QTest::keyClick(z, Qt::Key_A, Qt::ControlModifier);
        tippen(z, text);
    });
}

// a[0] can be used unchecked, here and in the other commands, because zeileAusfuehren compares the
// number of arguments with the table first.
Ergebnis textLesen(const QStringList& a) {
    const Fund<QObject> f = finden<QObject>(a[0]);
    if (f.objekt == nullptr) {
        return abgelehnt(f.fehler);
    }
    return beantwortet({angezeigterText(f.objekt)});
}

Ergebnis eigenschaftLesen(const QStringList& a) {
    const Fund<QObject> f = finden<QObject>(a[0]);
    if (f.objekt == nullptr) {
        return abgelehnt(f.fehler);
    }
    const QVariant wert = f.objekt->property(a[1].toLatin1().constData());
    // An invalid value means the object has no property of this name. A valid one is sent as text,
    // a bool as "true" or "false".
    if (!wert.isValid()) {
        return abgelehnt(QStringLiteral("keine Eigenschaft ") + a[1]);
    }
    return beantwortet({wert.toString()});
}

Ergebnis eintraegeLesen(const QStringList& a) {
    const Fund<QWidget> f = finden<QWidget>(a[0]);
    if (f.objekt == nullptr) {
        return abgelehnt(f.fehler);
    }
    QStringList eintraege;
    if (auto* liste = qobject_cast<QComboBox*>(f.objekt)) {
        for (int i = 0; i < liste->count(); ++i) {
            eintraege.append(liste->itemText(i));
        }
    } else if (auto* ansicht = qobject_cast<QAbstractItemView*>(f.objekt)) {
        const QAbstractItemModel* modell = ansicht->model();
        // Rows are counted below the view's root, so a view set to one folder of a larger model
        // lists that folder only, by its first column.
        const QModelIndex wurzel = ansicht->rootIndex();
        for (int zeile = 0; modell != nullptr && zeile < modell->rowCount(wurzel); ++zeile) {
            eintraege.append(modell->index(zeile, 0, wurzel).data().toString());
        }
    } else {
        return abgelehnt(QStringLiteral("keine Liste: ") + a[0]);
    }
    // Sorted because a model filled in the background may deliver its rows in any order.
    eintraege.sort();
    return beantwortet(eintraege);
}

// The first field tells the kind of window and with it which fields follow. Message boxes and file
// dialogs are dialogs too, so they are tried before the general case.
Ergebnis boxLesen(const QStringList& /*a*/) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return beantwortet({QStringLiteral("keine")});
    }
    if (auto* m = qobject_cast<QMessageBox*>(modal)) {
        QStringList knoepfe;
        for (const QAbstractButton* b : m->buttons()) {
            knoepfe.append(knopftext(b));
        }
        // Sorting makes the answer independent of the button order: "&Nein" and "&Ja" are reported
        // as "Ja|Nein".
        knoepfe.sort();
        return beantwortet({QStringLiteral("meldung"), m->windowTitle(), m->text(),
                            symbolname(m->icon()), knoepfe.join(u'|')});
    }
    if (auto* d = qobject_cast<QFileDialog*>(modal)) {
        const bool speichern = d->acceptMode() == QFileDialog::AcceptSave;
        return beantwortet({QStringLiteral("dateidialog"),
                            speichern ? QStringLiteral("speichern") : QStringLiteral("oeffnen"),
                            d->directory().absolutePath()});
    }
    return beantwortet({QStringLiteral("dialog"), modal->objectName(), modal->windowTitle()});
}

Ergebnis fensterLesen(const QStringList& /*a*/) {
    QStringList namen;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        // Open menus, drop-down lists and tooltips are top-level widgets as well, but not windows
        // a test would ask for.
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) {
            namen.append(w->objectName());
        }
    }
    namen.sort();
    return beantwortet(namen);
}

Ergebnis klicken(const QStringList& a) {
    const Fund<QWidget> f = finden<QWidget>(a[0]);
    if (f.objekt == nullptr) {
        return abgelehnt(f.fehler);
    }
    // Checked now so that the test gets a refusal, and once more in bedienen, since steps queued
    // earlier may change the state before this one runs.
    if (const QString grund = nichtBedienbar(f.objekt); !grund.isEmpty()) {
        return abgelehnt(grund);
    }
    const QPointer<QWidget> w = f.objekt;
    return {beantwortet().antwort, amFenster(w, {bedienen(w, klick)})};
}

Ergebnis menueWaehlen(const QStringList& a) {
    const Fund<QAction> f = finden<QAction>(a[0]);
    if (f.objekt == nullptr) {
        return abgelehnt(f.fehler);
    }
    QMenuBar* leiste = erreichbareLeiste(f.objekt);
    if (leiste == nullptr) {
        return abgelehnt(QStringLiteral("nicht erreichbar: ") + a[0]);
    }
    if (const QString grund = nichtBedienbar(leiste); !grund.isEmpty()) {
        return abgelehnt(grund);
    }
    const QPointer<QAction> aktion = f.objekt;
    // The menu bar stands in for the entry when it comes to the window to activate and the check
    // for a modal window, as an action is no widget.
    const QPointer<QWidget> l = leiste;
    return {beantwortet().antwort, amFenster(l, {bedienen(l, [aktion](QWidget* /*leiste*/) {
                                                 // Earlier steps may have deleted the action or
                                                 // disabled it or a menu on its way, so the path is
                                                 // looked up again. The action is triggered directly,
                                                 // without opening the menus.
                                                 if (aktion && erreichbareLeiste(aktion)) {
                                                     aktion->trigger();
                                                 }
                                             })})};
}

Ergebnis eingeben(const QStringList& a) {
    const Fund<QWidget> f = finden<QWidget>(a[0]);
    if (f.objekt == nullptr) {
        return abgelehnt(f.fehler);
    }
    if (const QString grund = nichtBedienbar(f.objekt); !grund.isEmpty()) {
        return abgelehnt(grund);
    }
    // The check above was for the named control; click and typing go to its input part. The click
    // has to come first, because eintippen types only into a focused field.
    const QPointer<QWidget> feld = eingabeteil(f.objekt);
    return {beantwortet().antwort, amFenster(feld, {bedienen(feld, klick), eintippen(feld, a[1])})};
}

Ergebnis tasteDruecken(const QStringList& a) {
    const Fund<QWidget> f = finden<QWidget>(a[0]);
    if (f.objekt == nullptr) {
        return abgelehnt(f.fehler);
    }
    const QKeySequence folge = QKeySequence::fromString(a[1]);
    // The empty case is tested first, since folge[0] needs at least one key. Only that first
    // combination is used: "Ctrl+K, Ctrl+C" would press Ctrl+K alone.
    if (folge.isEmpty() || folge[0].key() == Qt::Key_unknown) {
        return abgelehnt(QStringLiteral("unbekannte Taste: ") + a[1]);
    }
    const QKeyCombination taste = folge[0];
    const QPointer<QWidget> w = eingabeteil(f.objekt);
    return {beantwortet().antwort, amFenster(w, {bedienen(w, [taste](QWidget* z) {
                                                 // The receiver is chosen when the step runs, so a
                                                 // popup opened by then gets the key. There is no
                                                 // click beforehand, so the focus stays where it was.
                                                 QTest::keyClick(tastenziel(z), taste.key(),
                                                                 taste.keyboardModifiers());
                                             })})};
}

// Arrow keys on the closed list, as a user chooses without opening it; each step counts as a
// choice.
// An entry by its text, or a port entry "COM7 – /dev/…" by its name "COM7".
int eintragFinden(const QComboBox* box, const QString& eintrag) {
    const int genau = box->findText(eintrag);
    // The separator is part of the prefix, so "COM1" finds "COM1 – /dev/…" but not "COM10 –
    // /dev/…". An exact match goes first.
    return genau >= 0 ? genau : box->findText(eintrag + QStringLiteral(" – "), Qt::MatchStartsWith);
}

// Looks the entry up again when it runs, as the list may have changed since the command was
// accepted.
void auswaehlen(QComboBox* box, const QString& eintrag) {
    const int ziel = eintragFinden(box, eintrag);
    if (ziel < 0) {
        warnen(QStringLiteral("nicht mehr in der Liste: ") + eintrag);
        return;
    }
    // Choosing the current entry again has to move as well: with entry 2 current, Up goes to 1 and
    // the loop returns to 2. Entry 0 has nothing above it, so it goes down first.
    if (box->currentIndex() == ziel) {
        QTest::keyClick(box, ziel > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    // The direction is decided anew before each key. The bound, at most count + 1 keys, ends the
    // loop when keys do not move the selection, for instance because the program resets it.
    for (int schritte = 0; box->currentIndex() != ziel && schritte <= box->count(); ++schritte) {
        QTest::keyClick(box, box->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
    }
}

Ergebnis waehlen(const QStringList& a) {
    const Fund<QComboBox> f = finden<QComboBox>(a[0]);
    if (f.objekt == nullptr) {
        return abgelehnt(f.fehler);
    }
    if (const QString grund = nichtBedienbar(f.objekt); !grund.isEmpty()) {
        return abgelehnt(grund);
    }
    if (eintragFinden(f.objekt, a[1]) < 0) {
        QStringList eintraege;
        for (int i = 0; i < f.objekt->count(); ++i) {
            eintraege.append(f.objekt->itemText(i));
        }
        return abgelehnt(QStringLiteral("nicht in der Liste: ") + a[1] + QStringLiteral(" (") +
                         eintraege.join(u'|') + u')');
    }
    const QPointer<QWidget> w = f.objekt;
    const QString eintrag = a[1];
    return {beantwortet().antwort, amFenster(w, {bedienen(w, [eintrag](QWidget* z) {
                                                 // The cast holds because w was set from a QComboBox
                                                 // found above.
                                                 auswaehlen(static_cast<QComboBox*>(z), eintrag);
                                             })})};
}

Ergebnis boxBeantworten(const QStringList& a) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
        return abgelehnt(QStringLiteral("kein modales Fenster offen"));
    }
    for (QAbstractButton* knopf : modal->findChildren<QAbstractButton*>()) {
        // Hidden buttons are passed over. The text is compared without mnemonic marks, just as
        // boxLesen reports it, so its button names can be used here directly.
        if (knopf->isVisible() && knopftext(knopf) == a[0]) {
            const QPointer<QWidget> k = knopf;
            return {beantwortet().antwort, amFenster(k, {bedienen(k, klick)})};
        }
    }
    return abgelehnt(QStringLiteral("kein Knopf ") + a[0]);
}

// Return accepts the dialog; when the completion list was open, the first one only closes it.
Schritt dateiBestaetigen(const QPointer<QFileDialog>& dialog, const QPointer<QWidget>& feld) {
    return {{}, [dialog, feld] {
                // Quiet where bedienen would warn, because the dialog being gone is the normal
                // case for the second Return. If the first one opened a question box, the name
                // field is behind it, and the second Return does not answer the question by
                // accident.
                if (dialog && dialog->isVisible() && feld && nichtBedienbar(feld).isEmpty()) {
                    QTest::keyClick(tastenziel(feld), Qt::Key_Return);
                }
            }};
}

Ergebnis dateiAngeben(const QStringList& a) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
        return abgelehnt(QStringLiteral("kein Dateidialog offen"));
    }
    // This is the name field of Qt's own file dialog; a native dialog of the platform has no such
    // child and is refused.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr || !name->isVisible()) {
        return abgelehnt(QStringLiteral("Dateidialog ohne Namensfeld"));
    }
    const QPointer<QFileDialog> d = dialog;
    const QPointer<QWidget> feld = name;
    return {beantwortet().antwort,
            amFenster(feld, {bedienen(feld, klick), eintippen(feld, a[0]),
                             dateiBestaetigen(d, feld), dateiBestaetigen(d, feld)})};
}

Ergebnis schliessen(const QStringList& a) {
    const Fund<QWidget> f = finden<QWidget>(a[0]);
    if (f.objekt == nullptr) {
        return abgelehnt(f.fehler);
    }
    // close() on a mere control would only hide it, so the command is limited to windows.
    if (!f.objekt->isWindow()) {
        return abgelehnt(QStringLiteral("kein Fenster: ") + a[0]);
    }
    if (const QString grund = nichtBedienbar(f.objekt); !grund.isEmpty()) {
        return abgelehnt(grund);
    }
    const QPointer<QWidget> w = f.objekt;
    // The close box of the title bar: the window gets its close event and may refuse it.
    return {beantwortet().antwort, amFenster(w, {bedienen(w, [](QWidget* z) { z->close(); })})};
}

// argumente counts the fields after the command word. It is compared before ausfuehren is called,
// and the functions rely on that when they index their list.
struct Befehl {
    const char* name;
    qsizetype argumente;
    Ergebnis (*ausfuehren)(const QStringList& argumente);
};

// Searched from the top, so names have to be unique, and the array size must grow with a new
// entry. "abwarten" is not here because it needs the queue of the Pruefschnittstelle object.
constexpr std::array<Befehl, 13> befehle{{
    {"text", 1, textLesen},
    {"eintraege", 1, eintraegeLesen},
    {"eigenschaft", 2, eigenschaftLesen},
    {"box", 0, boxLesen},
    {"fenster", 0, fensterLesen},
    {"klicke", 1, klicken},
    {"menue", 1, menueWaehlen},
    {"tippe", 2, eingeben},
    {"taste", 2, tasteDruecken},
    {"waehle", 2, waehlen},
    {"antworte", 1, boxBeantworten},
    {"datei", 1, dateiAngeben},
    {"schliesse", 1, schliessen},
}};

} // namespace

Pruefschnittstelle::Pruefschnittstelle(int eingabe, int ausgabe, QObject* parent)
    : QObject(parent), eingabe_(eingabe), ausgabe_(ausgabe) {
    setObjectName(QStringLiteral("Pruefschnittstelle"));
    // Reports input through the event loop, so nothing is read until the loop runs. As a child it
    // is deleted with this object.
    melder_ = new QSocketNotifier(eingabe_, QSocketNotifier::Read, this);
    connect(melder_, &QSocketNotifier::activated, this, &Pruefschnittstelle::lesen);
}

void Pruefschnittstelle::lesen() {
    std::array<char, leseblock> block{};
    // One read per notification: the notifier fires again while data remains, whereas a second
    // read here could block the whole user interface.
    const ssize_t gelesen = ::read(eingabe_, block.data(), block.size());
    // Interrupted by a signal before any data came; the notifier will call again.
    if (gelesen < 0 && errno == EINTR) {
        return;
    }
    if (gelesen <= 0) {
        // The test that drove us is gone: end as at a shutdown instead of running on for ever.
        melder_->setEnabled(false);
        std::raise(SIGTERM);
        return;
    }
    puffer_.append(block.data(), gelesen);
    // One read may bring several commands or part of one. From "box", line feed, "fen" the first
    // is run and "fen" waits in puffer_ for its rest.
    for (qsizetype ende = puffer_.indexOf('\n'); ende >= 0; ende = puffer_.indexOf('\n')) {
        // Decoded only once the line is complete, so a UTF-8 character split between two reads is
        // whole again.
        const QString zeile = QString::fromUtf8(puffer_.left(ende));
        puffer_.remove(0, ende + 1);
        zeileAusfuehren(zeile);
    }
}

void Pruefschnittstelle::zeileAusfuehren(const QString& zeile) {
    // Splitting yields at least one field even for an empty line, so front() is valid; an empty
    // line is answered as an unknown command.
    const QStringList felder = zeileDekodieren(zeile);
    const QStringList argumente = felder.mid(1);
    if (felder.front() == QLatin1String("abwarten")) {
        // Answered by a step of its own, so only once every action before it has been done.
        einreihen({{{}, [this] { antworten({antwortOk}); }}});
        return;
    }
    for (const Befehl& b : befehle) {
        if (felder.front() != QLatin1String(b.name)) {
            continue;
        }
        if (argumente.size() != b.argumente) {
            antworten(
                {antwortFehler,
                 QStringLiteral("%1 braucht %2 Argumente").arg(felder.front()).arg(b.argumente)});
            return;
        }
        Ergebnis e = b.ausfuehren(argumente);
        // The answer goes out before the steps are queued, so the test has it even if the action
        // ends the program or opens a box.
        antworten(e.antwort);
        einreihen(std::move(e.schritte));
        return;
    }
    antworten({antwortFehler, QStringLiteral("unbekannter Befehl: ") + felder.front()});
}

void Pruefschnittstelle::antworten(const QStringList& felder) {
    const QByteArray zeile = zeileKodieren(felder).toUtf8() + '\n';
    qsizetype geschrieben = 0;
    // write may take only part of the line, so the rest is sent in further rounds; a signal just
    // repeats the attempt.
    while (geschrieben < zeile.size()) {
        const ssize_t n = ::write(ausgabe_, zeile.constData() + geschrieben,
                                  static_cast<std::size_t>(zeile.size() - geschrieben));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Nobody can be told of a failed write, so the answer is dropped.
        if (n <= 0) {
            return;
        }
        geschrieben += n;
    }
}

void Pruefschnittstelle::einreihen(std::vector<Schritt> schritte) {
    if (schritte.empty()) {
        return;
    }
    for (Schritt& s : schritte) {
        schritte_.push_back(std::move(s));
    }
    // Back to the event loop first, so the action runs from a timer and not inside the read
    // handler. Several timers may be pending; one that finds the queue empty does nothing.
    QTimer::singleShot(0, this, &Pruefschnittstelle::weiter);
}

// Can be entered again while a step is still inside a box: the box's own event loop delivers the
// timer of a later command, and that call goes on with the queue. The loop therefore looks at the
// queue afresh after each step.
void Pruefschnittstelle::weiter() {
    while (!schritte_.empty()) {
        // A step that is not ready holds back all those behind it, which keeps the order. The
        // timer lets the program handle events meanwhile, among them the awaited activation.
        if (const Schritt& vorn = schritte_.front(); vorn.bereit && !vorn.bereit()) {
            QTimer::singleShot(wiederholungMs, this, &Pruefschnittstelle::weiter);
            return;
        }
        // Taken off before it runs, so that the steps after it can run from a box it opens.
        const Schritt jetzt = std::move(schritte_.front());
        schritte_.pop_front();
        // Steps that only wait have no action.
        if (jetzt.tun) {
            jetzt.tun();
        }
    }
}

} // namespace drehen::pruefung
