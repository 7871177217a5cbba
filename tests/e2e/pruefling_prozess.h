#pragma once

#include "support/test_files.h"

#include <QProcess>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace drehen::test {

// Waits for a condition with a generous time-out; never a timing assertion.
// Generous by default: other builds share the two cores.
inline constexpr int fristMs = 20000;
::testing::AssertionResult warteBis(const std::function<bool()>& bedingung, const QString& was,
                                    int hoechstensMs = fristMs);

// The probe build of the program as its own process in a program folder, offscreen and in German
// regional settings, driven through the probe's line protocol (e2e/pruefschnittstelle.h).
class Pruefling {
public:
    explicit Pruefling(const ProgramFolder& ordner);
    ~Pruefling();
    Pruefling(const Pruefling&) = delete;
    Pruefling& operator=(const Pruefling&) = delete;

    void starten();

    // One command and its answer: "ok" or "fehler" first, then the fields.
    QStringList frage(const QStringList& befehl);

    QString text(const QString& ziel);
    QString eigenschaft(const QString& ziel, const QString& name);
    // The open modal window as the probe describes it, without the leading "ok".
    QStringList box();

    // Acting as the user; each returns once the action has been done (or has opened a box), and
    // fails where a user could not do it now.
    ::testing::AssertionResult klicke(const QString& ziel);
    ::testing::AssertionResult menue(const QString& aktion);
    ::testing::AssertionResult tippe(const QString& ziel, const QString& text);
    ::testing::AssertionResult taste(const QString& ziel, const QString& taste);
    ::testing::AssertionResult waehle(const QString& ziel, const QString& eintrag);
    ::testing::AssertionResult antworte(const QString& knopf);
    ::testing::AssertionResult datei(const QString& pfad);
    ::testing::AssertionResult schliesse(const QString& fenster);

    // Waiting until the program shows something: a control's text, an axis's drawn number
    // (channel 1 to 3, without the leading blanks), a property, the open box.
    ::testing::AssertionResult zeigt(const QString& ziel, const QString& erwartet);
    ::testing::AssertionResult wert(int kanal, const QString& erwartet);
    ::testing::AssertionResult hat(const QString& ziel, const QString& name,
                                   const QString& erwartet);
    ::testing::AssertionResult boxZeigt(const QStringList& erwartet);
    // The entries of a list, sorted: a file dialog's file list fills in the background.
    ::testing::AssertionResult listet(const QString& ziel, const QStringList& erwartet);

    // The system ends the program, as at shutdown.
    void sigterm();
    ::testing::AssertionResult endetSauber();

private:
    ::testing::AssertionResult tun(const QStringList& befehl);
    ::testing::AssertionResult warten(const QStringList& befehl,
                                      const std::function<bool(const QStringList&)>& passt,
                                      const QString& erwartet);

    const ProgramFolder& ordner_;
    QProcess prozess_;
    QByteArray fehlerausgabe_;
};

} // namespace drehen::test

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
