#include "support/test_files.h"
#include "tools/werkzeugtabelle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <bit>
#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>

namespace drehen {
namespace {

std::uint64_t bits(double wert) {
    return std::bit_cast<std::uint64_t>(wert);
}

QByteArray le(double wert) {
    QByteArray b(8, Qt::Uninitialized);
    qToLittleEndian(bits(wert), b.data());
    return b;
}

// Every field of every tool a different value, some of them awkward.
Werkzeugtabelle bunteTabelle() {
    Werkzeugtabelle t;
    double wert = 0.1;
    for (Werkzeug& w : t) {
        for (Werkzeugfeld f : alleWerkzeugfelder) {
            feldwert(w, f) = wert;
            wert = -wert * 3.7 + 0.01;
        }
    }
    t[4].Laenge = -0.0;
    t[5].Durchmesser = std::numeric_limits<double>::denorm_min();
    t[6].LaengeFein = std::bit_cast<double>(std::uint64_t{0x7FF8DEADBEEF0001}); // a NaN payload
    t[7].DurchmesserFein = 1e300;
    return t;
}

// Sentinels that show whether a failed read changed anything.
Werkzeugtabelle alteTabelle() {
    Werkzeugtabelle t;
    for (Werkzeug& w : t) {
        w = {11.0, 22.0, 33.0, 44.0};
    }
    return t;
}

void bitgleich(const Werkzeugtabelle& a, const Werkzeugtabelle& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (Werkzeugfeld f : alleWerkzeugfelder) {
            EXPECT_EQ(bits(feldwert(a[i], f)), bits(feldwert(b[i], f)))
                << "tool " << i + 1 << " field " << static_cast<int>(f);
        }
    }
}

class WerkzeugtabelleTest : public ::testing::Test {
protected:
    static inline const QString tabellenname = QStringLiteral("Drehbank.tol");
    QString pfad(const QString& name = tabellenname) const { return ordner_.file(name); }
    void schreibeRoh(const QByteArray& inhalt) const { ordner_.write(tabellenname, inhalt); }
    QByteArray leseRoh() const { return ordner_.read(tabellenname); }

    test::ProgramFolder ordner_;
};

TEST_F(WerkzeugtabelleTest, SavedAndOpenedAgainIsBitIdenticalAndExactly320Bytes) {
    const Werkzeugtabelle t = bunteTabelle();
    ASSERT_FALSE(werkzeugtabelleSchreiben(pfad(), t));
    EXPECT_EQ(QFileInfo(pfad()).size(), 320);

    Werkzeugtabelle gelesen = alteTabelle();
    ASSERT_FALSE(werkzeugtabelleLesen(pfad(), gelesen));
    bitgleich(gelesen, t);
}

TEST_F(WerkzeugtabelleTest, DiametersFirstThenLengthsEachWithItsCorrection) {
    Werkzeugtabelle t{};
    t[2] = {12.5, 8.0, -0.02, 0.1};
    ASSERT_FALSE(werkzeugtabelleSchreiben(pfad(), t));
    const QByteArray datei = leseRoh();
    EXPECT_EQ(datei.mid(32, 8), le(8.0));
    EXPECT_EQ(datei.mid(40, 8), le(0.1));
    EXPECT_EQ(datei.mid(192, 8), le(12.5));
    EXPECT_EQ(datei.mid(200, 8), le(-0.02));
    // Nothing else is set.
    QByteArray rest = datei;
    for (int versatz : {32, 40, 192, 200}) {
        rest.replace(versatz, 8, QByteArray(8, '\0'));
    }
    EXPECT_EQ(rest, QByteArray(320, '\0'));
}

TEST_F(WerkzeugtabelleTest, ShortOrMissingFileIsRefusedAndChangesNothing) {
    const QByteArray voll = [&] {
        EXPECT_FALSE(werkzeugtabelleSchreiben(pfad(), bunteTabelle()));
        return leseRoh();
    }();
    schreibeRoh(voll.left(319));
    Werkzeugtabelle t = alteTabelle();
    EXPECT_EQ(werkzeugtabelleLesen(pfad(), t), dateiendeFehler);
    bitgleich(t, alteTabelle());

    const Dateifehler fehlt = werkzeugtabelleLesen(pfad(QStringLiteral("fehlt.tol")), t);
    ASSERT_TRUE(fehlt);
    EXPECT_TRUE(fehlt->contains(QStringLiteral("fehlt.tol")));
    bitgleich(t, alteTabelle());
}

TEST_F(WerkzeugtabelleTest, LongerFileIsReadUpTo320Bytes) {
    ASSERT_FALSE(werkzeugtabelleSchreiben(pfad(), bunteTabelle()));
    schreibeRoh(leseRoh() + QByteArray(80, '\x7F'));
    Werkzeugtabelle t = alteTabelle();
    ASSERT_FALSE(werkzeugtabelleLesen(pfad(), t));
    bitgleich(t, bunteTabelle());
}

// A write that fails half-way (file size limit, which binds root too) leaves the old file whole.
TEST_F(WerkzeugtabelleTest, FailedSaveLeavesTheOldFileWhole) {
    const QByteArray alt = QByteArray(300, 'a');
    schreibeRoh(alt);

    rlimit grenzeAlt{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &grenzeAlt), 0);
    rlimit eng = grenzeAlt;
    eng.rlim_cur = 100;
    const auto alterHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    const Dateifehler fehler = werkzeugtabelleSchreiben(pfad(), bunteTabelle());
    setrlimit(RLIMIT_FSIZE, &grenzeAlt);
    std::signal(SIGXFSZ, alterHandler);

    ASSERT_TRUE(fehler);
    EXPECT_TRUE(fehler->contains(QStringLiteral("Drehbank.tol")));
    EXPECT_EQ(leseRoh(), alt);
    EXPECT_EQ(QDir(ordner_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Drehbank.tol")});
}

} // namespace
} // namespace drehen
