// The English translation is complete and no German text of the program bypasses it.
// Arguments after gtest's own: the lupdate program and the checkout's folder.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

QString lupdateProgramm;
QString quellordner;

struct Eintrag {
    QString kontext;
    QString quelle;
    QString uebersetzung;
    QString art; // the translation's type: empty when finished
};

std::vector<Eintrag> tsLesen(const QString& pfad) {
    QFile datei(pfad);
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly)) << pfad.toStdString();
    QXmlStreamReader xml(&datei);
    std::vector<Eintrag> eintraege;
    QString kontext;
    Eintrag e;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            kontext = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            e = Eintrag{kontext, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            e.quelle = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("translation")) {
            e.art = xml.attributes().value(QLatin1String("type")).toString();
            e.uebersetzung = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            eintraege.push_back(e);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return eintraege;
}

QString tsDatei() {
    return quellordner + QStringLiteral("/translations/velmaro-drehen_en.ts");
}

QStringList platzhalter(const QString& text) {
    static const QRegularExpression muster(QStringLiteral("%\\d"));
    QStringList gefunden;
    for (const auto& m : muster.globalMatch(text)) {
        gefunden.append(m.captured());
    }
    gefunden.sort();
    gefunden.removeDuplicates();
    return gefunden;
}

bool hatKuerzel(const QString& text) {
    return QString(text).remove(QStringLiteral("&&")).contains(QLatin1Char('&'));
}

std::string beschreibung(const Eintrag& e) {
    return (e.kontext + QStringLiteral(": ") + e.quelle).toStdString();
}

// lupdate over today's sources into a copy of the .ts: every text the program has, none it lost.
TEST(Uebersetzung, EnglishForEveryTextOfTheSources) {
    ASSERT_FALSE(lupdateProgramm.isEmpty());
    QTemporaryDir ordner;
    const QString kopie = ordner.filePath(QStringLiteral("velmaro-drehen_en.ts"));
    ASSERT_TRUE(QFile::copy(tsDatei(), kopie));
    QProcess lupdate;
    lupdate.start(lupdateProgramm,
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-no-obsolete"), QStringLiteral("-source-language"),
                   QStringLiteral("de"), QStringLiteral("-target-language"), QStringLiteral("en"),
                   QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                   quellordner + QStringLiteral("/src"), QStringLiteral("-ts"), kopie});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const std::vector<Eintrag> aktuell = tsLesen(kopie);
    const std::vector<Eintrag> gespeichert = tsLesen(tsDatei());
    QSet<QString> aktuelleSchluessel;
    for (const Eintrag& e : aktuell) {
        aktuelleSchluessel.insert(e.kontext + QLatin1Char('\n') + e.quelle);
        EXPECT_TRUE(e.art.isEmpty() && !e.uebersetzung.isEmpty())
            << "no English yet (run the update_translations target, then translate): "
            << beschreibung(e);
        EXPECT_EQ(platzhalter(e.quelle), platzhalter(e.uebersetzung)) << beschreibung(e);
        EXPECT_EQ(hatKuerzel(e.quelle), hatKuerzel(e.uebersetzung)) << beschreibung(e);
    }
    for (const Eintrag& e : gespeichert) {
        EXPECT_TRUE(aktuelleSchluessel.contains(e.kontext + QLatin1Char('\n') + e.quelle))
            << "no longer in the sources (run the update_translations target): " << beschreibung(e);
    }
    EXPECT_GT(aktuell.size(), 100U);
}

// One string literal of the sources, with adjacent literals joined as the compiler joins them.
struct Literal {
    QString text;
    QString davor; // the code before it, literals shown as "", blanks removed
    int zeile = 0;
};

// A small lexer: comments are skipped, literals collected with what precedes them.
std::vector<Literal> literale(const QString& quelle) {
    std::vector<Literal> gefunden;
    QString code;
    int zeile = 1;
    bool letztesWarLiteral = false;
    for (qsizetype i = 0; i < quelle.size(); ++i) {
        const QChar c = quelle[i];
        const QChar n = i + 1 < quelle.size() ? quelle[i + 1] : QChar();
        if (c == QLatin1Char('\n')) {
            ++zeile;
            if (!code.isEmpty() && code.front() == QLatin1Char('#')) {
                code.clear(); // preprocessor lines end here
            }
            continue;
        }
        if (c == QLatin1Char('/') && n == QLatin1Char('/')) {
            while (i < quelle.size() && quelle[i] != QLatin1Char('\n')) {
                ++i;
            }
            --i;
            continue;
        }
        if (c == QLatin1Char('/') && n == QLatin1Char('*')) {
            const qsizetype ende = quelle.indexOf(QStringLiteral("*/"), i + 2);
            zeile += int(quelle.mid(i, ende - i).count(QLatin1Char('\n')));
            i = ende < 0 ? quelle.size() : ende + 1;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            // A character literal, or a digit separator: either way nothing to read.
            const qsizetype ende = quelle.indexOf(QLatin1Char('\''), i + 1 + (n == '\\' ? 2 : 0));
            if (ende > i && ende - i <= 4) {
                i = ende;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            QString text;
            qsizetype j = i + 1;
            for (; j < quelle.size() && quelle[j] != QLatin1Char('"'); ++j) {
                if (quelle[j] == QLatin1Char('\\')) {
                    text += quelle[j];
                    ++j;
                }
                text += quelle[j];
            }
            if (letztesWarLiteral && !gefunden.empty()) {
                gefunden.back().text += text;
            } else {
                gefunden.push_back({text, code, zeile});
                code += QStringLiteral("\"\"");
            }
            letztesWarLiteral = true;
            i = j;
            continue;
        }
        if (c.isSpace()) {
            continue;
        }
        letztesWarLiteral = false;
        code += c;
        if (code.size() > 200) {
            code = code.right(100);
        }
    }
    return gefunden;
}

bool uebersetzt(const Literal& l) {
    static const QRegularExpression muster(QStringLiteral(
        "(\\btr|\\btranslate|QT_TRANSLATE_NOOP)\\((\"\",)?(QStringLiteral\\(|u8)?$"));
    return muster.match(l.davor).hasMatch();
}

// Where a bare word is shown to the user.
bool anzeigeaufruf(const Literal& l) {
    static const QRegularExpression muster(QStringLiteral(
        "(setText|setWindowTitle|setTitle|addAction|addMenu|setPlaceholderText|setToolTip|"
        "setStatusTip|addItem|QLabel|QPushButton|QCheckBox|QRadioButton|QGroupBox|showMessage|"
        "statusZeigen|fehler|bestaetigen|abfrage)\\((QStringLiteral\\()?$"));
    return muster.match(l.davor).hasMatch();
}

// Words and sentences a user reads; names of keys, objects and files look otherwise.
bool sieht_aus_wie_text(const QString& text) {
    static const QRegularExpression woerter(QStringLiteral("\\p{L}{2,}[ !?.:]+\\p{L}|\\p{L}{2}"));
    static const QRegularExpression umlaut(QStringLiteral("[ÄÖÜäöüß–„“…]"));
    static const QRegularExpression satz(QStringLiteral("\\p{L}{2,}\\s*[!?]"));
    static const QRegularExpression zwei(QStringLiteral("\\p{L}{2,}\\s+\\p{L}{2,}"));
    return woerter.match(text).hasMatch() &&
           (umlaut.match(text).hasMatch() || satz.match(text).hasMatch() ||
            zwei.match(text).hasMatch());
}

// Lines "file: text" of texts that are not translated on purpose.
QSet<QString> ausnahmen() {
    QFile datei(quellordner + QStringLiteral("/tests/uebersetzung/ausnahmen.txt"));
    EXPECT_TRUE(datei.open(QIODevice::ReadOnly | QIODevice::Text));
    QSet<QString> liste;
    for (const QString& zeile : QString::fromUtf8(datei.readAll()).split(QLatin1Char('\n'))) {
        if (!zeile.isEmpty() && !zeile.startsWith(QLatin1Char('#'))) {
            liste.insert(zeile);
        }
    }
    return liste;
}

TEST(Uebersetzung, NoGermanTextOfTheSourcesBypassesTranslation) {
    const QSet<QString> erlaubt = ausnahmen();
    QSet<QString> benutzt;
    QDirIterator dateien(quellordner + QStringLiteral("/src"),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    int geprueft = 0;
    while (dateien.hasNext()) {
        const QString pfad = dateien.next();
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QString relativ = QDir(quellordner).relativeFilePath(pfad);
        for (const Literal& l : literale(QString::fromUtf8(datei.readAll()))) {
            ++geprueft;
            if (uebersetzt(l) || !(sieht_aus_wie_text(l.text) || anzeigeaufruf(l))) {
                continue;
            }
            const QString schluessel = relativ + QStringLiteral(": ") + l.text;
            if (erlaubt.contains(schluessel)) {
                benutzt.insert(schluessel);
                continue;
            }
            ADD_FAILURE() << relativ.toStdString() << ":" << l.zeile << ": \""
                          << l.text.toStdString()
                          << "\" is shown untranslated: tr() or QCoreApplication::translate(), or "
                             "a line in tests/uebersetzung/ausnahmen.txt saying why not";
        }
    }
    for (const QString& a : erlaubt) {
        EXPECT_TRUE(benutzt.contains(a)) << "exception no longer needed: " << a.toStdString();
    }
    EXPECT_GT(geprueft, 100);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc >= 3) {
        lupdateProgramm = QString::fromLocal8Bit(argv[1]);
        quellordner = QString::fromLocal8Bit(argv[2]);
    }
    return RUN_ALL_TESTS();
}
