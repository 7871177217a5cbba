#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace drehen {

class IniDatei;

// What [Anzeige] Sprache holds; absent or unknown is Automatisch.
enum class Sprachwahl { Automatisch, Deutsch, English };
// The language the program then speaks.
enum class Sprache { Deutsch, Englisch };

Sprachwahl sprachwahlAusText(const QString& text);
QString sprachwahlText(Sprachwahl wahl);
Sprachwahl gespeicherteSprachwahl(const IniDatei& ini);
[[nodiscard]] bool sprachwahlSpeichern(IniDatei& ini, Sprachwahl wahl);

// Automatisch speaks English only where the locale's language is English: C, POSIX, German and
// every other language keep the German texts the program was written in.
Sprache spracheBestimmen(Sprachwahl wahl, const QLocale& umgebung);

// The locale numbers, dates and times are shown and typed in: the system's where it speaks the
// program's language, else that language's own (a German program on a C locale shows commas).
QLocale zahlenLocale(Sprache sprache, const QLocale& system);

// The manual in the language: "handbuch_en.html" beside "handbuch.html" for English, where it
// exists; otherwise the German one.
QString handbuchInSprache(const QString& handbuch, Sprache sprache);

// The program's texts and Qt's own in one language, installed into the running application for
// as long as it lives. German is the source language: only Qt's texts need a translation then.
class Uebersetzung {
public:
    explicit Uebersetzung(Sprache sprache);
    ~Uebersetzung();
    Uebersetzung(const Uebersetzung&) = delete;
    Uebersetzung& operator=(const Uebersetzung&) = delete;

    Sprache sprache() const { return sprache_; }

private:
    Sprache sprache_;
    QTranslator programm_;
    QTranslator qt_;
};

} // namespace drehen
