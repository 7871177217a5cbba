/*
 * Pins down how IniDatei reads and writes INI files, byte for byte. Each test puts raw bytes into
 * a folder of its own, calls the class, and compares either the returned values or the raw file
 * afterwards, so encoding, line ends and untouched lines are all covered. Reads are checked for
 * matching, trimming and number parsing, writes for where a line goes and what must be refused.
 * The last part covers saves of many keys, which must equal the single writes and leave a whole
 * file even when the write fails or the process is killed.
 */
#include "app/ini_datei.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <limits>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace drehen {
namespace {

// Works on raw bytes on purpose: going through IniDatei for setup or checking would hide an error
// that reading and writing share. GoogleTest builds a new fixture for each test, so no file
// carries over from one test to the next.
class IniDateiTest : public ::testing::Test {
protected:
    QString pfad(const QString& name = QStringLiteral("drehen.ini")) const {
        return ordner_.file(name);
    }

    void schreibeRoh(const QByteArray& inhalt, const QString& name = QStringLiteral("drehen.ini")) {
        ordner_.write(name, inhalt);
    }

    QByteArray leseRoh(const QString& name = QStringLiteral("drehen.ini")) const {
        // The marker keeps a missing file apart from an empty one; both would otherwise compare
        // equal to an empty byte array.
        return QFileInfo::exists(pfad(name)) ? ordner_.read(name) : QByteArray("<fehlt>");
    }

    test::ProgramFolder ordner_;
};

// --- Reading -------------------------------------------------------------------------------

TEST_F(IniDateiTest, AbsentFileSectionOrKeyGiveTheDefault) {
    IniDatei ini(pfad());
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("vorgabe")),
              QStringLiteral("vorgabe"));
    EXPECT_EQ(ini.leseGanzzahl(QStringLiteral("A"), QStringLiteral("k"), 42), 42);

    // The same object is used before and after the file appears, so a missing file at construction
    // must not be remembered.
    schreibeRoh("[A]\r\nk=1\r\n");
    EXPECT_EQ(ini.lesen(QStringLiteral("B"), QStringLiteral("k"), QStringLiteral("v")),
              QStringLiteral("v"));
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("v")),
              QStringLiteral("v"));
    EXPECT_EQ(ini.leseGanzzahl(QStringLiteral("B"), QStringLiteral("k"), -7), -7);
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")),
              QStringLiteral("1"));
}

// The path exists but cannot be read as a file; this has to end like a missing file and not as an
// error.
TEST_F(IniDateiTest, AFolderInsteadOfAFileGivesTheDefault) {
    ASSERT_TRUE(QDir(ordner_.path()).mkdir(QStringLiteral("drehen.ini")));
    IniDatei ini(pfad());
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")),
              QStringLiteral("v"));
}

TEST_F(IniDateiTest, NamesCompareWithoutRegardToCaseAndSurroundingBlanks) {
    // Blanks and tabs stand around the section name, the key and the value here; further down the
    // arguments carry them too, so both sides have to be trimmed before comparing.
    schreibeRoh("[Einstellungen]\r\nSprache=Deutsch\r\n[ Port ]\r\n\t Name \t= COM3\r\n");
    IniDatei ini(pfad());
    EXPECT_EQ(ini.lesen(QStringLiteral("einstellungen"), QStringLiteral("SPRACHE"), QString()),
              QStringLiteral("Deutsch"));
    EXPECT_EQ(ini.lesen(QStringLiteral("PORT"), QStringLiteral("name"), QString()),
              QStringLiteral("COM3"));
    EXPECT_EQ(ini.lesen(QStringLiteral(" port "), QStringLiteral(" Name\t"), QString()),
              QStringLiteral("COM3"));
}

TEST_F(IniDateiTest, HandWrittenWindows1252FileReads) {
    // The escapes are Windows-1252 bytes: e4 is a-umlaut, b5 the micro sign. A hex escape swallows
    // all hex digits that follow it, which works here because h, n and m are none; a letter from a
    // to f right behind one would need a split literal.
    schreibeRoh("[Z\xe4hlrichtung]\r\nNormal X=true\r\n[Achse]\r\nPeriodenl\xe4nge=20\r\n"
                "Einheit=\xb5m\r\n");
    IniDatei ini(pfad());
    EXPECT_EQ(ini.lesen(QStringLiteral("Z\u00e4hlrichtung"), QStringLiteral("Normal X"), QString()),
              QStringLiteral("true"));
    // Case folding reaches the umlauts too.
    EXPECT_EQ(ini.lesen(QStringLiteral("Z\u00c4HLRICHTUNG"), QStringLiteral("normal x"), QString()),
              QStringLiteral("true"));
    EXPECT_EQ(ini.leseGanzzahl(QStringLiteral("achse"), QStringLiteral("PERIODENL\u00c4NGE"), 0),
              20);
    EXPECT_EQ(ini.lesen(QStringLiteral("Achse"), QStringLiteral("Einheit"), QString()),
              QStringLiteral("\u00b5m"));
}

TEST_F(IniDateiTest, UmlautNamesWrittenByUsAreWindows1252AndReadBack) {
    IniDatei ini(pfad());
    ASSERT_TRUE(ini.schreiben(QStringLiteral("Z\u00e4hlrichtung"), QStringLiteral("Normal X"),
                              QStringLiteral("true")));
    ASSERT_TRUE(ini.schreiben(QStringLiteral("Achse"), QStringLiteral("Periodenl\u00e4nge"),
                              QStringLiteral("\u00b5m \u20ac")));
    // The euro sign shows that this is Windows-1252 and not Latin-1: it becomes the single byte
    // 80, which Latin-1 does not use for it.
    EXPECT_EQ(leseRoh(), QByteArray("[Z\xe4hlrichtung]\r\nNormal X=true\r\n"
                                    "[Achse]\r\nPeriodenl\xe4nge=\xb5m \x80\r\n"));
    EXPECT_EQ(ini.lesen(QStringLiteral("Z\u00e4hlrichtung"), QStringLiteral("Normal X"), QString()),
              QStringLiteral("true"));
    EXPECT_EQ(ini.lesen(QStringLiteral("Achse"), QStringLiteral("Periodenl\u00e4nge"), QString()),
              QStringLiteral("\u00b5m \u20ac"));
}

TEST_F(IniDateiTest, ValuesAreTrimmedAndOnePairOfQuotesRemoved) {
    // Trimming comes first, then one matching pair of quotes is taken off, and blanks inside the
    // quotes survive. So sq keeps its inner blanks, doppelt loses just its outer pair, gemischt
    // stays because its two ends differ, and einzeln stays because one character cannot be a pair.
    // The line splits at the first equals sign, which leaves "a=b = c" as the value of gleich.
    schreibeRoh("[A]\r\n"
                "blank =  \t wert mit  innen \t \r\n"
                "dq=\"in quotes\"\r\n"
                "sq= ' innen blank ' \r\n"
                "doppelt=\"\"zwei\"\"\r\n"
                "gemischt=\"x'\r\n"
                "einzeln=\"\r\n"
                "leerq=''\r\n"
                "leer=\r\n"
                "gleich=a=b = c\r\n"
                "innen=a \"b\" c\r\n");
    IniDatei ini(pfad());
    const auto lies = [&](const char* key) {
        // The default is a text that no line contains, so a key that is present but empty cannot
        // be mistaken for an absent one.
        return ini.lesen(QStringLiteral("A"), QString::fromLatin1(key), QStringLiteral("<v>"));
    };
    EXPECT_EQ(lies("blank"), QStringLiteral("wert mit  innen"));
    EXPECT_EQ(lies("dq"), QStringLiteral("in quotes"));
    EXPECT_EQ(lies("sq"), QStringLiteral(" innen blank "));
    EXPECT_EQ(lies("doppelt"), QStringLiteral("\"zwei\""));
    EXPECT_EQ(lies("gemischt"), QStringLiteral("\"x'"));
    EXPECT_EQ(lies("einzeln"), QStringLiteral("\""));
    // Present but empty gives an empty text, not the default. QString() compares equal to any
    // empty string in Qt.
    EXPECT_EQ(lies("leerq"), QString());
    EXPECT_EQ(lies("leer"), QString());
    EXPECT_EQ(lies("gleich"), QStringLiteral("a=b = c"));
    EXPECT_EQ(lies("innen"), QStringLiteral("a \"b\" c"));
}

TEST_F(IniDateiTest, CommentsLinesWithoutEqualsAndKeysBeforeAnySectionAreIgnored) {
    // The line "[ohne schluss" has no closing bracket and is therefore no header, so section A
    // goes on and k=echt still belongs to it. The bare "x" has no equals sign and does not count
    // as a key with an empty value.
    schreibeRoh("vorher=0\r\n"
                "[A]\r\n"
                ";k=kommentar\r\n"
                "  ; x=auch kommentar\r\n"
                "nur text\r\n"
                "x\r\n"
                "[ohne schluss\r\n"
                "k=echt\r\n");
    IniDatei ini(pfad());
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("k"), QString()),
              QStringLiteral("echt"));
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("v")),
              QStringLiteral("v"));
    // Asking for the name exactly as it stands in the commented line must not find it either.
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("; x"), QStringLiteral("v")),
              QStringLiteral("v"));
    // An empty section name is no way to reach the keys that stand before the first header.
    EXPECT_EQ(ini.lesen(QString(), QStringLiteral("vorher"), QStringLiteral("v")),
              QStringLiteral("v"));
}

TEST_F(IniDateiTest, SectionHeaderRunsToTheLastBracketAndIgnoresWhatFollows) {
    // In "[ B]x ]" the name runs to the last bracket, giving " B]x ", which is trimmed to "B]x".
    // In the first line the text after the bracket is dropped, although it looks like a comment.
    schreibeRoh("[A] ; der Abschnitt A\r\nk=1\r\n[ B]x ]\r\nk=2\r\n");
    IniDatei ini(pfad());
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.lesen(QStringLiteral("b]x"), QStringLiteral("k"), QString()),
              QStringLiteral("2"));
}

TEST_F(IniDateiTest, FirstMatchingSectionAndFirstMatchingKeyWin) {
    // The sections A and a are the same name, and so are the keys k and K; the first of each is
    // used. The key nur stands in the second such section and is therefore not found, as sections
    // are not merged.
    schreibeRoh("[A]\r\nk=erster\r\nK=zweiter\r\n[B]\r\nk=b\r\n[a]\r\nk=dritter\r\nnur=hier\r\n");
    IniDatei ini(pfad());
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("k"), QString()),
              QStringLiteral("erster"));
    // Only the first section called "A" counts.
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("nur"), QStringLiteral("v")),
              QStringLiteral("v"));
}

TEST_F(IniDateiTest, CrLfLfMixedAndMissingFinalLineEndAllRead) {
    IniDatei ini(pfad());
    // The last two contents end without a full line break. In the very last one a lone CR follows
    // the 2 and must not become part of the value.
    for (const QByteArray& inhalt :
         {QByteArray("[A]\r\nk=1\r\nl=2\r\n"), QByteArray("[A]\nk=1\nl=2\n"),
          QByteArray("[A]\r\nk=1\nl=2\r\n"), QByteArray("[A]\nk=1\r\nl=2"),
          QByteArray("[A]\r\nk=1\r\nl=2\r")}) {
        schreibeRoh(inhalt);
        EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("k"), QString()),
                  QStringLiteral("1"))
            << inhalt.toStdString();
        EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("l"), QString()),
                  QStringLiteral("2"))
            << inhalt.toStdString();
    }
}

TEST_F(IniDateiTest, EveryReadSeesTheFileAsItIsNow) {
    // One object serves all three reads, so a cached copy of the file would show up here as an old
    // value.
    IniDatei ini(pfad());
    schreibeRoh("[A]\r\nk=alt\r\n");
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("k"), QString()),
              QStringLiteral("alt"));
    schreibeRoh("[A]\r\nk=neu\r\n");
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("k"), QString()),
              QStringLiteral("neu"));
    ASSERT_TRUE(QFile::remove(pfad()));
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("weg")),
              QStringLiteral("weg"));
}

// GetPrivateProfileInt: absent key or empty value give the default; a present value is read as
// far as it holds digits ("12abc" -> 12), with no digits at all it is 0.
TEST_F(IniDateiTest, WholeNumbers) {
    // One line of the table: the raw text after "k=" and the number it must give.
    struct Fall {
        const char* wert;
        long long erwartet;
    };
    // The number ends at the first character that does not fit: "0x1F" is 1*16+15 = 31, "0x10zz"
    // stops after 16, and "0x" with no digit behind it is 0. A sign must be followed directly by
    // its digits, so "- 5" is 0. Numbers beyond 64 bits stop at the largest or smallest long long
    // instead of wrapping round.
    const Fall faelle[] = {
        {"0", 0},
        {"1", 1},
        {"-1", -1},
        {"+5", 5},
        {"007", 7},
        {"  42  ", 42},
        {"\"17\"", 17},
        {"0x1F", 31},
        {"0XfF", 255},
        {"0x", 0},
        {"0xg", 0},
        {"0x10zz", 16},
        {"0xFFFFFFFF", 4294967295LL},
        {"-0x10", 0}, // hexadecimal takes no sign: "-0" then stop
        {"12abc", 12},
        {"1.5", 1},
        {"-3,7", -3},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"9223372036854775807", std::numeric_limits<long long>::max()},
        {"-9223372036854775808", std::numeric_limits<long long>::min()},
        {"99999999999999999999", std::numeric_limits<long long>::max()},
        {"-99999999999999999999", std::numeric_limits<long long>::min()},
        {"0x7FFFFFFFFFFFFFFF", std::numeric_limits<long long>::max()},
        {"0x1000000000000000000", std::numeric_limits<long long>::max()},
        {"", -99},     // empty value: the default, as GetPrivateProfileInt
        {"\"\"", -99}, // empty after the quotes are removed
        {"   ", -99},
    };
    IniDatei ini(pfad());
    for (const Fall& f : faelle) {
        schreibeRoh(QByteArray("[A]\r\nk=") + f.wert + "\r\n");
        // The default -99 is not the proper result of any text in the table, so it shows clearly
        // where the default was taken and where the text was read as 0.
        EXPECT_EQ(ini.leseGanzzahl(QStringLiteral("A"), QStringLiteral("k"), -99), f.erwartet)
            << "k=" << f.wert;
    }
    EXPECT_EQ(ini.leseGanzzahl(QStringLiteral("A"), QStringLiteral("fehlt"), -99), -99);
}

// --- Writing -------------------------------------------------------------------------------

TEST_F(IniDateiTest, NewFileIsCreatedWithCrLf) {
    IniDatei ini(pfad());
    ASSERT_TRUE(
        ini.schreiben(QStringLiteral("Port"), QStringLiteral("Name"), QStringLiteral("COM3")));
    EXPECT_EQ(leseRoh(), QByteArray("[Port]\r\nName=COM3\r\n"));
    ASSERT_TRUE(
        ini.schreiben(QStringLiteral("Port"), QStringLiteral("Baud"), QStringLiteral("9600")));
    ASSERT_TRUE(
        ini.schreiben(QStringLiteral("port"), QStringLiteral("NAME"), QStringLiteral("COM4")));
    // The third write used other upper and lower case, yet it replaced the value in place: no
    // second section or key appears, and both names keep the spelling of the first write.
    EXPECT_EQ(leseRoh(), QByteArray("[Port]\r\nName=COM4\r\nBaud=9600\r\n"));
}

// A file of zero bytes has no line end to follow, so the new lines get CRLF, as in a newly created
// file.
TEST_F(IniDateiTest, EmptyExistingFileGetsTheNewSection) {
    schreibeRoh(QByteArray());
    IniDatei ini(pfad());
    ASSERT_TRUE(ini.schreiben(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\nk=v\r\n"));
}

TEST_F(IniDateiTest, RewriteChangesOnlyTheKeysLine) {
    // QByteArrayLiteral keeps the NUL byte in the middle.
    const QByteArray davor =
        QByteArrayLiteral("; Einstellungen von Velmaro Drehen\r\n"
                          "\r\n"
                          "[Allgemein]\n"
                          "  Sprache = Deutsch   ; kein Kommentar, Teil des Werts\r\n"
                          "\t\r\n"
                          "[ Achse ]\r\n"
                          ";Periodenl\xe4nge=alt\r\n"
                          "   PeriodenL\xc4NGE  =  \"20\"  \n"
                          "periodenl\xe4nge=zweite\r\n"
                          "Roh=\x81\x8d\xff\x00\x01 ende\r\n"
                          "\r\n"
                          "[Sonst]\r\n"
                          "x=1");
    // Needed just for the check below that the sample text was not cut short.
    const QByteArray danach = "\r\n"
                              "[Sonst]\r\n"
                              "x=1";
    schreibeRoh(davor);
    // Cuts the sample around the one line that will change. The head ends right before it, with
    // its leading blanks, and the rest begins with the second line of the same key, which must
    // stay as it is.
    const QByteArray kopf = davor.left(davor.indexOf("   PeriodenL"));
    const QByteArray rest = davor.mid(davor.indexOf("periodenl\xe4nge=zweite"));
    // Fails if the NUL byte ever ends the sample early, as it would with a QByteArray built from a
    // plain literal; the comparisons below would then no longer cover the bytes after it.
    ASSERT_TRUE(rest.endsWith(danach));

    IniDatei ini(pfad());
    // Windows has no end-of-line comments: the text after ";" belongs to the value.
    EXPECT_EQ(ini.lesen(QStringLiteral("Allgemein"), QStringLiteral("Sprache"), QString()),
              QStringLiteral("Deutsch   ; kein Kommentar, Teil des Werts"));
    // The write has to pass over the commented line of the same name and stop at the first real
    // one. Indentation, the blanks around the equals sign and the quotes of the old value are not
    // kept.
    ASSERT_TRUE(ini.schreiben(QStringLiteral("achse"), QStringLiteral("Periodenl\u00e4nge"),
                              QStringLiteral("25")));
    // The key keeps its spelling from the file, the line its LF; every other byte stays.
    EXPECT_EQ(leseRoh(), kopf + "PeriodenL\xc4NGE=25\n" + rest);

    ASSERT_TRUE(ini.schreiben(QStringLiteral("Allgemein"), QStringLiteral("sprache"),
                              QStringLiteral("English")));
    // The old text after the semicolon goes as well, since it was part of the value. This line
    // ended in CRLF and keeps it, although the header above it ends in LF.
    EXPECT_EQ(leseRoh(), QByteArray("; Einstellungen von Velmaro Drehen\r\n"
                                    "\r\n"
                                    "[Allgemein]\n"
                                    "Sprache=English\r\n") +
                             kopf.mid(kopf.indexOf("\t\r\n")) + "PeriodenL\xc4NGE=25\n" + rest);
    EXPECT_EQ(ini.lesen(QStringLiteral("Achse"), QStringLiteral("Periodenl\u00e4nge"), QString()),
              QStringLiteral("25"));
    // Windows-1252 assigns no character to 81 and 8d, so they read as the code points of the same
    // number. The NUL is added separately because fromUtf16 without a length stops at the first
    // zero.
    EXPECT_EQ(ini.lesen(QStringLiteral("Achse"), QStringLiteral("Roh"), QString()),
              QString::fromUtf16(u"\u0081\u008d\u00ff") + QChar(0) + QChar(1) +
                  QStringLiteral(" ende"));
}

TEST_F(IniDateiTest, NewKeyGoesAfterTheLastNonBlankLineOfItsSection) {
    // The blank lines before [B] separate the sections, so the new key must go above them. The
    // comment counts as content, so the key comes after it.
    schreibeRoh("[A]\r\n"
                "a=1\r\n"
                "; Kommentar am Ende von A\r\n"
                "\r\n"
                "   \r\n"
                "[B]\r\n"
                "b=2\r\n");
    IniDatei ini(pfad());
    ASSERT_TRUE(ini.schreiben(QStringLiteral("a"), QStringLiteral("Neu"), QStringLiteral("ja")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\n"
                                    "a=1\r\n"
                                    "; Kommentar am Ende von A\r\n"
                                    "Neu=ja\r\n"
                                    "\r\n"
                                    "   \r\n"
                                    "[B]\r\n"
                                    "b=2\r\n"));
    // An empty section: right after its header.
    schreibeRoh("[A]\r\n\r\n[B]\r\n");
    // Here the header is itself the last non-blank line of the section, and the blank line again
    // stays below the new key.
    ASSERT_TRUE(ini.schreiben(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\nk=v\r\n\r\n[B]\r\n"));
}

TEST_F(IniDateiTest, NewKeyInTheLastSectionWithoutFinalLineEnd) {
    schreibeRoh("[A]\r\na=1");
    IniDatei ini(pfad());
    ASSERT_TRUE(ini.schreiben(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("2")));
    // The last line first gets the line end it lacked; otherwise the new key would be glued to it
    // as "a=1b=2".
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\na=1\r\nb=2\r\n"));
}

TEST_F(IniDateiTest, NewSectionIsAppendedAtTheEnd) {
    IniDatei ini(pfad());
    // The blank line at the end stays, and the new section follows it without another one being
    // added.
    schreibeRoh("[A]\r\na=1\r\n\r\n");
    ASSERT_TRUE(ini.schreiben(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"));

    // Without a final line break the last line gets one first.
    schreibeRoh("[A]\r\na=1");
    ASSERT_TRUE(ini.schreiben(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\na=1\r\n[B]\r\nb=2\r\n"));

    // A comment-only file.
    schreibeRoh("; nur Kommentar");
    ASSERT_TRUE(ini.schreiben(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_EQ(leseRoh(), QByteArray("; nur Kommentar\r\n[B]\r\nb=2\r\n"));
}

TEST_F(IniDateiTest, NewLinesFollowAnLfOnlyFile) {
    IniDatei ini(pfad());
    // LF is used for new lines just when the file has line ends and all of them are LF; both a key
    // in an existing section and a new section follow this.
    schreibeRoh("[A]\na=1\n");
    ASSERT_TRUE(ini.schreiben(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("2")));
    ASSERT_TRUE(ini.schreiben(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("3")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\na=1\nb=2\n[C]\nc=3\n"));

    // The line end added to the last line follows the same choice, so the file does not become
    // mixed.
    schreibeRoh("[A]\na=1");
    ASSERT_TRUE(ini.schreiben(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("3")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\na=1\n[C]\nc=3\n"));

    // Mixed endings: CRLF for what is new.
    schreibeRoh("[A]\na=1\r\n");
    ASSERT_TRUE(ini.schreiben(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("3")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\na=1\r\n[C]\r\nc=3\r\n"));

    // A single line without any line ending: CRLF.
    schreibeRoh("[A]");
    // With no line end in the file there is nothing to copy, and both the completed header and the
    // new key get CRLF.
    ASSERT_TRUE(ini.schreiben(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\na=1\r\n"));
}

// Blanks around the names are dropped before writing. The second write with the bare names then
// has to hit the same line.
TEST_F(IniDateiTest, NamesAreWrittenTrimmed) {
    IniDatei ini(pfad());
    ASSERT_TRUE(ini.schreiben(QStringLiteral(" A "), QStringLiteral("\tk "), QStringLiteral("v")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\nk=v\r\n"));
    ASSERT_TRUE(ini.schreiben(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("w")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\nk=w\r\n"));
}

TEST_F(IniDateiTest, CharactersOutsideTheCodePageAreWrittenAsQuestionMarks) {
    IniDatei ini(pfad());
    ASSERT_TRUE(ini.schreiben(QStringLiteral("A"), QStringLiteral("\u03a9"),
                              QStringLiteral("\u4e2d\u00e4")));
    // Each character the code page lacks becomes one question mark, in the key as in the value,
    // while the a-umlaut next to it is kept as e4.
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\n?=?\xe4\r\n"));
    // The same name finds its line again rather than adding a second one.
    ASSERT_TRUE(ini.schreiben(QStringLiteral("A"), QStringLiteral("\u03a9"), QStringLiteral("2")));
    EXPECT_EQ(leseRoh(), QByteArray("[A]\r\n?=2\r\n"));
    // Reading finds the line under the original name too, although the file holds just a question
    // mark for it.
    EXPECT_EQ(ini.lesen(QStringLiteral("A"), QStringLiteral("\u03a9"), QString()),
              QStringLiteral("2"));
}

TEST_F(IniDateiTest, ArgumentsThatWouldBreakTheFileAreRefused) {
    // Each call below would leave a file that reads back differently from what was asked, so
    // nothing may be written at all, which the comparison at the end confirms.
    const QByteArray davor = "[A]\r\nk=1\r\n";
    schreibeRoh(davor);
    IniDatei ini(pfad());
    const QString a = QStringLiteral("A");
    const QString k = QStringLiteral("k");
    // Written as it is, this value would end its line and open a section B that nobody asked for.
    EXPECT_FALSE(ini.schreiben(a, k, QStringLiteral("zwei\r\n[B]")));
    EXPECT_FALSE(ini.schreiben(a, k, QStringLiteral("zwei\nzeilen")));
    EXPECT_FALSE(ini.schreiben(QStringLiteral("A\nB"), k, QStringLiteral("v")));
    EXPECT_FALSE(ini.schreiben(a, QStringLiteral("k\r"), QStringLiteral("v")));
    // The line would be "a=b=v", and splitting at the first equals sign would read it back as key
    // a with the value "b=v".
    EXPECT_FALSE(ini.schreiben(a, QStringLiteral("a=b"), QStringLiteral("v")));
    // A leading semicolon would turn the line into a comment, and the value could never be read
    // again.
    EXPECT_FALSE(ini.schreiben(a, QStringLiteral(";k"), QStringLiteral("v")));
    // "[k]=v" would count as a header, since what follows the last bracket is ignored, and would
    // cut section A in two.
    EXPECT_FALSE(ini.schreiben(a, QStringLiteral("[k]"), QStringLiteral("v")));
    // Nothing is left of this key after trimming.
    EXPECT_FALSE(ini.schreiben(a, QStringLiteral("  "), QStringLiteral("v")));
    EXPECT_EQ(leseRoh(), davor);
}

// A missing folder is an error to report, not something to create on the way: a mistyped path must
// not leave new folders behind.
TEST_F(IniDateiTest, WriteIntoAMissingFolderFailsAndCreatesNoFolder) {
    const QString fehlt = ordner_.file(QStringLiteral("fehlt"));
    IniDatei ini(fehlt + QStringLiteral("/drehen.ini"));
    EXPECT_FALSE(ini.schreiben(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(QFileInfo::exists(fehlt));
}

TEST_F(IniDateiTest, WriteBelowARegularFileFails) {
    // Holds for root as well: no one can create a file inside a regular file.
    schreibeRoh("kein Ordner", QStringLiteral("datei"));
    // The path goes through a regular file as if it were a folder, which the system refuses
    // whatever the permissions of the user.
    IniDatei ini(pfad(QStringLiteral("datei/drehen.ini")));
    EXPECT_FALSE(ini.schreiben(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(leseRoh(QStringLiteral("datei")), QByteArray("kein Ordner"));
}

TEST_F(IniDateiTest, WriteIntoAReadOnlyFolderFailsAndLeavesTheFileWhole) {
    const QString unter = ordner_.file(QStringLiteral("nurlesen"));
    ASSERT_TRUE(QDir().mkdir(unter));
    const QByteArray davor = "[A]\r\nk=1\r\n";
    schreibeRoh(davor, QStringLiteral("nurlesen/drehen.ini"));
    // Takes the write permission from the folder and leaves the file's own as it is. The file
    // could still be opened for writing, so the expected failure rests on the save having to
    // create a new file beside it.
    ASSERT_TRUE(QFile::setPermissions(unter, QFile::ReadOwner | QFile::ExeOwner));
    // Gives the folder its write permission back on each way out, including the early returns of a
    // failed ASSERT and of GTEST_SKIP. Without it the files in the folder could not be deleted
    // afterwards.
    struct Zurueck {
        QString ordner;
        ~Zurueck() {
            QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } zurueck{unter};
    {
        // Tries out whether the permissions bind this user at all, since root can write
        // regardless. The probe file is removed again, and the test is skipped rather than
        // reported as failed.
        QFile probe(unter + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "folder permissions do not stop this user (root); the file-size "
                            "limit test covers an existing file under a failing write";
        }
    }
    IniDatei ini(unter + QStringLiteral("/drehen.ini"));
    EXPECT_FALSE(ini.schreiben(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2")));
    EXPECT_EQ(leseRoh(QStringLiteral("nurlesen/drehen.ini")), davor);
}

// A write that fails half-way (file size limit, which binds root too) leaves the old file whole.
TEST_F(IniDateiTest, FailedWriteLeavesTheExistingFileWhole) {
    // Not const, because the last check changes it in place to get the expected new content.
    QByteArray davor = "; lang genug, dass die neue Datei die Grenze sprengt\r\n[A]\r\nk=1\r\n";
    schreibeRoh(davor);
    IniDatei ini(pfad());

    // The limit must hold for this one write and no longer, since it would also hit whatever else
    // the process writes. The named object lives until the lambda returns and then lifts it.
    const bool geschrieben = [&] {
        const test::Dateigroessengrenze grenze(16);
        return ini.schreiben(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    }();

    EXPECT_FALSE(geschrieben);
    EXPECT_EQ(leseRoh(), davor);
    // No temporary file left behind.
    EXPECT_EQ(QDir(ordner_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("drehen.ini")});
    // And with the limit gone the same write succeeds.
    ASSERT_TRUE(ini.schreiben(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2")));
    // "k=1" occurs once in the text, so the replacement gives exactly the file the repeated write
    // should leave.
    EXPECT_EQ(leseRoh(), davor.replace("k=1", "k=2"));
}

// --- One save of many keys ------------------------------------------------------------------

std::vector<IniEintrag> speicherung(const QString& wert) {
    // Mixes the hard cases on purpose: Neu is new and comes back after other sections, so its
    // second key must find the section created a moment before. Three keys occur twice, one of
    // them in other upper and lower case, and the later value has to win; the added "!", "?" and
    // "." tell which write it came from.
    return {{"Info", "Firma", wert},
            {"Anzeige", "Anzeige", wert},
            {"Neu", "eins", wert},
            {"Anzeige", "Zusatz", wert},
            {"Neu", "zwei", wert},
            {"anzeige", "ANZEIGE", wert + "!"},
            {"Noch neu", "k", wert},
            {"Neu", "eins", wert + "?"},
            {"Anzeige", "Zusatz", wert + "."},
            {"Leer", "k", wert}};
}

// The batch must leave exactly the bytes the same writes one at a time leave.
TEST_F(IniDateiTest, OneSaveOfManyKeysEqualsTheWritesOneByOne) {
    // Starting files that lead to different places for new lines: an empty one, one with blank and
    // comment lines at a section's end, one with LF only and the section Anzeige twice, one
    // without a final line end, and one with a key before any section and blanks around names.
    const std::vector<QByteArray> anfaenge = {
        QByteArray(),
        "; Kopf\r\n[Info]\r\nFirma=alt\r\n\r\n[Anzeige]\r\nAnzeige=1\r\n; Ende\r\n\r\n[Leer]\r\n",
        "[Anzeige]\nAnzeige=2\n[Info]\nx=1\n[anzeige]\nZusatz=doppelt\n",
        "[Leer]\r\nk=1\r\n[Anzeige]\r\nAnzeige=3",
        "lose=1\r\n[ Anzeige ]\r\n  Anzeige = \"4\"\r\n",
    };
    for (const QByteArray& anfang : anfaenge) {
        schreibeRoh(anfang, QStringLiteral("einzeln.ini"));
        IniDatei einzeln(pfad(QStringLiteral("einzeln.ini")));
        // The single writes give the expected bytes, so the comparison needs no hand-written
        // result and follows the rules tested above.
        for (const IniEintrag& e : speicherung(QStringLiteral("neu"))) {
            ASSERT_TRUE(einzeln.schreiben(e.abschnitt, e.schluessel, e.wert));
        }
        schreibeRoh(anfang);
        IniDatei ini(pfad());
        ASSERT_TRUE(ini.schreibenAlle(speicherung(QStringLiteral("neu"))));
        EXPECT_EQ(leseRoh(), leseRoh(QStringLiteral("einzeln.ini"))) << anfang.toStdString();
        // Loaded once, every key reads back.
        const IniStand stand = ini.laden();
        // Both writes of the same key were in one batch; the question mark shows that the later
        // one is in the file.
        EXPECT_EQ(stand.lesen("Neu", "eins", {}), "neu?");
        EXPECT_EQ(stand.lesen("Anzeige", "Anzeige", {}), "neu!");
        EXPECT_EQ(stand.lesen("Anzeige", "Zusatz", {}), "neu.");
    }
}

TEST_F(IniDateiTest, OneKeyThatCannotBeWrittenRefusesTheWholeSave) {
    const QByteArray davor = "[A]\r\nk=1\r\n";
    schreibeRoh(davor);
    IniDatei ini(pfad());
    // The first entry alone would be fine. It must not reach the file either, because a caller who
    // sees false may rely on nothing having changed.
    EXPECT_FALSE(ini.schreibenAlle({{"A", "k", "2"}, {"A", "x", "zwei\r\nZeilen"}}));
    EXPECT_EQ(leseRoh(), davor);
}

// A save killed at any moment leaves the old or the new file, whole; the child process saves
// the two states in turn until it is killed.
TEST_F(IniDateiTest, KillDuringASaveLeavesTheOldOrTheNewFileWhole) {
    QByteArray alt = "[Fuellung]\r\n";
    // Makes the file about 2 MB, so that one save takes long enough for the kill to fall into the
    // middle of it.
    for (int i = 0; i < 40000; ++i) {
        alt += "Eintrag" + QByteArray::number(i) + "=etwas Text, damit ein Speichern dauert\r\n";
    }
    // Produces the complete file for one value by an undisturbed save into another file. Both
    // states come from the same start and the same keys, so they differ in the values alone, and
    // saving A over B in the child gives the same bytes as saving A over the start.
    const auto zustand = [&](const QString& wert) {
        schreibeRoh(alt, QStringLiteral("probe.ini"));
        IniDatei probe(pfad(QStringLiteral("probe.ini")));
        EXPECT_TRUE(probe.schreibenAlle(speicherung(wert)));
        return leseRoh(QStringLiteral("probe.ini"));
    };
    const QByteArray zustandA = zustand(QStringLiteral("A"));
    const QByteArray zustandB = zustand(QStringLiteral("B"));

    int mitten = 0;
    // Twelve rounds with pauses from 0 to 7700 microseconds spread the kill over different moments
    // of a save.
    for (int runde = 0; runde < 12; ++runde) {
        schreibeRoh(alt);
        // Tells the parent when the first save is complete. Before that the file could still hold
        // the starting content, which is neither of the two states.
        int bereit[2];
        ASSERT_EQ(pipe(bereit), 0);
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        // The child stays in this loop until it is killed and must never return into the test,
        // which would then run on in two processes.
        if (kind == 0) {
            IniDatei ini(pfad());
            for (int n = 0;; ++n) {
                if (!ini.schreibenAlle(
                        speicherung(n % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B")))) {
                    // Ends the child without running the destructors and exit handlers it copied
                    // from the test process, which belong to the parent.
                    _exit(2);
                }
                if (n == 0) {
                    (void)!write(bereit[1], "x", 1);
                }
            }
        }
        // The parent gives up its own write end so that the child holds the last one. If the child
        // ends before its first save is done, read() then returns 0 and the assertion fails,
        // instead of waiting for ever.
        close(bereit[1]);
        char zeichen = 0;
        ASSERT_EQ(read(bereit[0], &zeichen, 1), 1); // the first save is done
        close(bereit[0]);
        usleep(static_cast<useconds_t>(runde * 700));
        ASSERT_EQ(kill(kind, SIGKILL), 0);
        int status = 0;
        // Waits until the child is really gone, so that nothing writes to the file while it is
        // being read, and no ended process is left behind.
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        // A child that ended through _exit(2) had a failed save; the round would then prove
        // nothing about being killed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
        const QByteArray jetzt = leseRoh();
        // Both sizes are the same, because A and B are one character each, so the whole content
        // has to be compared and not just the length.
        EXPECT_TRUE(jetzt == zustandA || jetzt == zustandB)
            << "round " << runde << ": " << jetzt.size() << " bytes, a mixed or cut file";
        mitten += jetzt == zustandB ? 1 : 0;
    }
    // Recorded for information and not checked: which state a round ends in depends on timing.
    RecordProperty("rounds_ending_in_B", mitten);
}

} // namespace
} // namespace drehen
