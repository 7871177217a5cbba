#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <deque>
#include <functional>

class QSocketNotifier;

namespace drehen::pruefung {

// One step of a user's action. Steps run in order; a step waits while `bereit` says no.
struct Schritt {
    std::function<bool()> bereit; // empty: ready at once
    std::function<void()> tun;
};

// The probe of the test build: reads the program's windows and acts like its user, one command a
// line from `eingabe`, one answer a line to `ausgabe` (see pruefprotokoll.h).
//
// Queries answer at once and change nothing:
//   text ZIEL                 what the control shows (a paint box its drawn line)
//   eigenschaft ZIEL NAME     a Qt property, e.g. visible, enabled, checked
//   eintraege ZIEL            the entries of a list or drop-down list, sorted
//   box                       the open modal window: "meldung" title text icon buttons,
//                             "dateidialog" oeffnen|speichern folder, "dialog" name title,
//                             or "keine"
//   fenster                   object names of the visible windows
// Actions are checked at once (the answer says whether a user could do it now) and then done
// from the event loop, through the widgets' own event handling, as a user's hands would:
//   klicke ZIEL, menue AKTION, tippe ZIEL TEXT, taste ZIEL TASTE, waehle ZIEL EINTRAG,
//   antworte KNOPF, datei PFAD, schliesse FENSTER
//   abwarten                  answers once every action before it has been done; an action
//                             that opened a modal box counts as done as far as the box
// ZIEL is an object name, or FENSTER/NAME where a name occurs in several windows.
class Pruefschnittstelle final : public QObject {
    Q_OBJECT
public:
    Pruefschnittstelle(int eingabe, int ausgabe, QObject* parent);

private:
    void lesen();
    void zeileAusfuehren(const QString& zeile);
    void antworten(const QStringList& felder);
    void einreihen(std::vector<Schritt> schritte);
    // Runs the steps that are ready. A step that opens a modal box returns only when the box is
    // closed; the steps after it, answering the box, run meanwhile from the box's event loop.
    void weiter();

    int eingabe_;
    int ausgabe_;
    QByteArray puffer_;
    QSocketNotifier* melder_ = nullptr;
    std::deque<Schritt> schritte_;
};

} // namespace drehen::pruefung
