#include "app/sprache.h"

#include "app/ini_datei.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <array>

namespace drehen {

namespace {

const QString abschnitt = QStringLiteral("Anzeige");
const QString schluessel = QStringLiteral("Sprache");

struct Wahltext {
    Sprachwahl wahl;
    const char* text;
};
constexpr std::array<Wahltext, 3> wahltexte{{
    {Sprachwahl::Automatisch, "Automatisch"},
    {Sprachwahl::Deutsch, "Deutsch"},
    {Sprachwahl::English, "English"},
}};

} // namespace

Sprachwahl sprachwahlAusText(const QString& text) {
    for (const Wahltext& w : wahltexte) {
        if (text.trimmed().compare(QLatin1String(w.text), Qt::CaseInsensitive) == 0) {
            return w.wahl;
        }
    }
    return Sprachwahl::Automatisch;
}

QString sprachwahlText(Sprachwahl wahl) {
    for (const Wahltext& w : wahltexte) {
        if (w.wahl == wahl) {
            return QLatin1String(w.text);
        }
    }
    return QLatin1String(wahltexte[0].text);
}

Sprachwahl gespeicherteSprachwahl(const IniDatei& ini) {
    return sprachwahlAusText(ini.lesen(abschnitt, schluessel, {}));
}

bool sprachwahlSpeichern(IniDatei& ini, Sprachwahl wahl) {
    return ini.schreiben(abschnitt, schluessel, sprachwahlText(wahl));
}

Sprache spracheBestimmen(Sprachwahl wahl, const QLocale& umgebung) {
    switch (wahl) {
    case Sprachwahl::Deutsch:
        return Sprache::Deutsch;
    case Sprachwahl::English:
        return Sprache::Englisch;
    case Sprachwahl::Automatisch:
        break;
    }
    return umgebung.language() == QLocale::English ? Sprache::Englisch : Sprache::Deutsch;
}

QLocale zahlenLocale(Sprache sprache, const QLocale& system) {
    const QLocale eigene = sprache == Sprache::Englisch
                               ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : QLocale(QLocale::German, QLocale::Germany);
    return system.language() == eigene.language() ? system : eigene;
}

QString handbuchInSprache(const QString& handbuch, Sprache sprache) {
    const QString endung = QStringLiteral(".html");
    if (sprache != Sprache::Englisch || !handbuch.endsWith(endung)) {
        return handbuch;
    }
    const QString englisch = handbuch.chopped(endung.size()) + QStringLiteral("_en") + endung;
    return QFileInfo::exists(englisch) ? englisch : handbuch;
}

Uebersetzung::Uebersetzung(Sprache sprache) : sprache_(sprache) {
    if (sprache == Sprache::Englisch) {
        // Embedded in the program, so both forms find it without an install path.
        if (programm_.load(QStringLiteral(":/i18n/velmaro-drehen_en.qm"))) {
            QCoreApplication::installTranslator(&programm_);
        }
        return; // Qt's own texts are English already
    }
    if (qt_.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt_);
    }
}

Uebersetzung::~Uebersetzung() {
    QCoreApplication::removeTranslator(&programm_);
    QCoreApplication::removeTranslator(&qt_);
}

} // namespace drehen
