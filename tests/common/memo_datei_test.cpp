#include "common/memo_datei.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace drehen {
namespace {

class MemoDateiTest : public ::testing::Test {
protected:
    QString pfad(const QString& name) const { return ordner_.file(name); }

    void schreibeRoh(const QString& name, const QByteArray& inhalt) const {
        ordner_.write(name, inhalt);
    }

    QByteArray leseRoh(const QString& name) const {
        return QFileInfo::exists(pfad(name)) ? ordner_.read(name) : QByteArray("<fehlt>");
    }

    QStringList dateien() const {
        return QDir(ordner_.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    static Memos startmemos() {
        Memos memos;
        for (int i = 0; i < Memoanzahl; ++i) {
            memos[static_cast<std::size_t>(i)].text = QStringLiteral("T%1").arg(i + 1);
        }
        return memos;
    }

    test::ProgramFolder ordner_;
};

// Each encoding is recognised by its mark, read with CR LF breaks, and written back byte for byte.
TEST_F(MemoDateiTest, EncodingsAreReadAndWrittenBackUnchanged) {
    struct Fall {
        const char* name;
        QByteArray bytes;
        MemoKodierung kodierung;
    };
    const QString text = QStringLiteral("Drehmeißel ä €\r\nZeile 2\r\n");
    QStringEncoder le(QStringConverter::Utf16LE);
    QStringEncoder be(QStringConverter::Utf16BE);
    const std::vector<Fall> faelle = {
        {"cp1252",
         QByteArray("Drehmei\xDF"
                    "el \xE4 \x80\r\nZeile 2\r\n"),
         MemoKodierung::Cp1252},
        {"utf8", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), MemoKodierung::Utf8},
        {"utf16le", QByteArray("\xFF\xFE", 2) + QByteArray(le.encode(text)),
         MemoKodierung::Utf16Le},
        {"utf16be", QByteArray("\xFE\xFF", 2) + QByteArray(be.encode(text)),
         MemoKodierung::Utf16Be},
    };
    for (const Fall& f : faelle) {
        const QString name = QString::fromLatin1(f.name) + QStringLiteral(".mem");
        schreibeRoh(name, f.bytes);
        const Memolesung lesung = memoLesen(pfad(name));
        ASSERT_EQ(lesung.status, Memostatus::Gelesen) << f.name;
        EXPECT_EQ(lesung.memo.text, text) << f.name;
        EXPECT_EQ(lesung.memo.kodierung, f.kodierung) << f.name;

        schreibeRoh(name, "anders");
        ASSERT_FALSE(memoSchreiben(pfad(name), lesung.memo)) << f.name;
        EXPECT_EQ(leseRoh(name), f.bytes) << f.name;
    }
}

TEST_F(MemoDateiTest, LoneLineBreaksBecomeCrLfBothWays) {
    struct Fall {
        const char* ein;
        const char* aus;
    };
    const std::vector<Fall> faelle = {
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"},
        {"a\n", "a\r\n"},
        {"", ""},
        {"\r", "\r\n"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(memoDekodieren(f.ein).text, QString::fromLatin1(f.aus)) << f.ein;
        EXPECT_EQ(memoKodieren({QString::fromLatin1(f.ein), MemoKodierung::Cp1252}),
                  QByteArray(f.aus))
            << f.ein;
    }
}

// Windows-1252 cannot hold every character a user can paste; such a memo keeps all of them.
TEST_F(MemoDateiTest, TextBeyondCp1252IsWrittenAsUtf8WithMark) {
    const Memotext memo{QStringLiteral("Ø 20 ⌀ 20 →\r\n"), MemoKodierung::Cp1252};
    ASSERT_FALSE(memoSchreiben(pfad(QStringLiteral("m.mem")), memo));
    EXPECT_TRUE(leseRoh(QStringLiteral("m.mem")).startsWith("\xEF\xBB\xBF"));
    const Memolesung lesung = memoLesen(pfad(QStringLiteral("m.mem")));
    EXPECT_EQ(lesung.memo.text, memo.text);
}

// Found by fuzzing: a memo whose Windows-1252 bytes begin like an encoding mark was read back as
// that encoding, and a leading U+FEFF after the mark was dropped.
TEST_F(MemoDateiTest, TextThatBeginsLikeAMarkReadsBackUnchanged) {
    const std::vector<QString> texte = {QStringLiteral("ÿþ Ø 12"), QStringLiteral("þÿ Ø 12"),
                                        QStringLiteral("ï»¿Ø 12"), QStringLiteral("\uFEFFØ 12")};
    for (const QString& text : texte) {
        for (const MemoKodierung kodierung : {MemoKodierung::Cp1252, MemoKodierung::Utf8,
                                              MemoKodierung::Utf16Le, MemoKodierung::Utf16Be}) {
            ASSERT_FALSE(memoSchreiben(pfad(QStringLiteral("m.mem")), {text, kodierung}));
            const Memolesung lesung = memoLesen(pfad(QStringLiteral("m.mem")));
            EXPECT_EQ(lesung.memo.text, text)
                << text.toStdString() << " as " << static_cast<int>(kodierung);
        }
    }
}

TEST_F(MemoDateiTest, NamesComeFromTheTableFileAndItsFolder) {
    struct Fall {
        const char* tabelle;
        const char* kennung;
        int nummer;
        const char* stamm;
        const char* memo;
    };
    const std::vector<Fall> faelle = {
        {"/werk/Drehbank.tol", "Tol", 1, "Drehbank", "/werk/DrehbankTol1.mem"},
        {"/werk/Drehbank.tol", "Tol", 10, "Drehbank", "/werk/DrehbankTol10.mem"},
        {"/a.b/Drehteil.nul", "Nul", 3, "Drehteil", "/a.b/DrehteilNul3.mem"},
        {"/werk/.tol", "Tol", 2, "", "/werk/Tol2.mem"},
        {"/werk/abc", "Tol", 1, "", "/werk/Tol1.mem"},
        {"/werk/Teil.tolx", "Tol", 1, "Teil.", "/werk/Teil.Tol1.mem"},
    };
    // Never the process's current folder.
    const QString vorher = QDir::currentPath();
    QDir::setCurrent(ordner_.path());
    for (const Fall& f : faelle) {
        const QString tabelle = QString::fromLatin1(f.tabelle);
        EXPECT_EQ(memostamm(tabelle), QString::fromLatin1(f.stamm)) << f.tabelle;
        EXPECT_EQ(memodateiPfad(tabelle, QString::fromLatin1(f.kennung), f.nummer),
                  QString::fromLatin1(f.memo))
            << f.tabelle;
    }
    QDir::setCurrent(vorher);
}

// Present files are read, missing ones created from the memo, an unreadable one left alone.
TEST_F(MemoDateiTest, LoadingReadsCreatesAndNeverReplacesAnUnreadableFile) {
    schreibeRoh(QStringLiteral("DrehbankTol1.mem"), "Schruppen\r\n");
    schreibeRoh(QStringLiteral("DrehbankTol3.mem"), "\xEF\xBB\xBFSchlichten");
    ASSERT_TRUE(QDir(ordner_.path()).mkdir(QStringLiteral("DrehbankTol5.mem")));

    Memos memos = startmemos();
    const Memoladebericht bericht =
        memosLaden(pfad(QStringLiteral("Drehbank.tol")), toolKennung, memos);

    EXPECT_FALSE(bericht.fehler);
    EXPECT_EQ(bericht.unlesbar, std::vector<QString>{pfad(QStringLiteral("DrehbankTol5.mem"))});
    EXPECT_EQ(memos[0].text, "Schruppen\r\n");
    EXPECT_EQ(memos[2], (Memotext{QStringLiteral("Schlichten"), MemoKodierung::Utf8}));
    EXPECT_EQ(memos[4].text, "T5");
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("DrehbankTol5.mem"))).isDir());
    EXPECT_EQ(leseRoh(QStringLiteral("DrehbankTol2.mem")), "T2");
    EXPECT_EQ(leseRoh(QStringLiteral("DrehbankTol10.mem")), "T10");
    EXPECT_EQ(dateien().size(), 10); // Tol1..Tol10, nothing else
}

TEST_F(MemoDateiTest, EmptyStemLoadsNothingButSavesUnderTheBareNames) {
    Memos memos = startmemos();
    const Memoladebericht bericht = memosLaden(pfad(QStringLiteral(".tol")), toolKennung, memos);
    EXPECT_TRUE(bericht.unlesbar.empty());
    EXPECT_FALSE(bericht.fehler);
    EXPECT_TRUE(dateien().isEmpty());

    memos[6] = {QStringLiteral("Gewinde"), MemoKodierung::Utf16Le};
    ASSERT_FALSE(memosSpeichern(pfad(QStringLiteral(".tol")), toolKennung, memos));
    EXPECT_EQ(dateien().size(), 10);
    EXPECT_EQ(leseRoh(QStringLiteral("Tol1.mem")), "T1");
    EXPECT_EQ(memoLesen(pfad(QStringLiteral("Tol7.mem"))).memo, memos[6]);
}

// A file size limit binds root too: creating memo 2 fails, so memos 3..10 stay as they were.
TEST_F(MemoDateiTest, FailedCreationEndsTheLoad) {
    for (int n = 3; n <= Memoanzahl; ++n) {
        schreibeRoh(QStringLiteral("TeilTol%1.mem").arg(n), "aus Datei");
    }
    Memos memos = startmemos();
    memos[1].text = QString(200, QLatin1Char('x'));

    const Memoladebericht bericht = [&] {
        const test::Dateigroessengrenze grenze(100);
        return memosLaden(pfad(QStringLiteral("Teil.tol")), toolKennung, memos);
    }();

    ASSERT_TRUE(bericht.fehler);
    EXPECT_TRUE(bericht.fehler->contains(QStringLiteral("TeilTol2.mem")));
    EXPECT_EQ(leseRoh(QStringLiteral("TeilTol1.mem")), "T1");
    EXPECT_EQ(leseRoh(QStringLiteral("TeilTol2.mem")), "<fehlt>");
    EXPECT_EQ(memos[2].text, "T3");
    EXPECT_EQ(memos[9].text, "T10");
}

} // namespace
} // namespace drehen
