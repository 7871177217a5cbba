#include "support/test_files.h"
#include "zeropoints/nullpunktdatei.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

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

// Every value different, some of them awkward.
Nullpunktwerte bunteWerte() {
    Nullpunktwerte w{};
    double wert = 0.1;
    for (auto& achse : w) {
        for (double& v : achse) {
            v = wert;
            wert = -wert * 1.7 + 0.03;
        }
    }
    w[0][4] = -0.0;
    w[1][5] = std::numeric_limits<double>::denorm_min();
    w[2][6] = std::bit_cast<double>(std::uint64_t{0x7FF8DEADBEEF0001}); // a NaN payload
    w[2][9] = 1e300;
    return w;
}

// Sentinels that show whether a failed read changed anything.
Nullpunktwerte alteWerte() {
    Nullpunktwerte w{};
    for (auto& achse : w) {
        achse.fill(42.0);
    }
    return w;
}

void bitgleich(const Nullpunktwerte& a, const Nullpunktwerte& b) {
    for (std::size_t achse = 0; achse < a.size(); ++achse) {
        for (std::size_t zeile = 0; zeile < a[achse].size(); ++zeile) {
            EXPECT_EQ(bits(a[achse][zeile]), bits(b[achse][zeile]))
                << "axis " << achse << " row " << zeile + 1;
        }
    }
}

class NullpunktdateiTest : public ::testing::Test {
protected:
    static inline const QString tabellenname = QStringLiteral("Drehteil.nul");
    QString pfad(const QString& name = tabellenname) const { return ordner_.file(name); }
    void schreibeRoh(const QByteArray& inhalt) const { ordner_.write(tabellenname, inhalt); }
    QByteArray leseRoh() const { return ordner_.read(tabellenname); }

    test::ProgramFolder ordner_;
};

TEST_F(NullpunktdateiTest, SavedAndOpenedAgainIsBitIdenticalAndExactly240Bytes) {
    ASSERT_FALSE(nullpunktdateiSchreiben(pfad(), bunteWerte()));
    EXPECT_EQ(QFileInfo(pfad()).size(), 240);

    Nullpunktwerte gelesen = alteWerte();
    ASSERT_FALSE(nullpunktdateiLesen(pfad(), gelesen));
    bitgleich(gelesen, bunteWerte());
}

TEST_F(NullpunktdateiTest, AllXThenAllYThenAllZ) {
    Nullpunktwerte w{};
    w[0][0] = 1.5;     // NX1
    w[0][9] = -2.0;    // NX10
    w[1][2] = 3.25;    // NY3
    w[2][3] = 12000.0; // NZ4
    ASSERT_FALSE(nullpunktdateiSchreiben(pfad(), w));
    QByteArray datei = leseRoh();
    const std::vector<std::pair<int, double>> erwartet = {
        {0, 1.5}, {72, -2.0}, {96, 3.25}, {184, 12000.0}};
    for (const auto& [versatz, wert] : erwartet) {
        EXPECT_EQ(datei.mid(versatz, 8), le(wert)) << versatz;
        datei.replace(versatz, 8, QByteArray(8, '\0'));
    }
    EXPECT_EQ(datei, QByteArray(240, '\0')); // nothing else is set
}

TEST_F(NullpunktdateiTest, LongerFilesAreReadUpTo240BytesShorterOnesChangeNothing) {
    ASSERT_FALSE(nullpunktdateiSchreiben(pfad(), bunteWerte()));
    const QByteArray voll = leseRoh();

    schreibeRoh(voll + QByteArray(60, '\xFF'));
    Nullpunktwerte w = alteWerte();
    ASSERT_FALSE(nullpunktdateiLesen(pfad(), w));
    bitgleich(w, bunteWerte());

    schreibeRoh(voll.left(239));
    w = alteWerte();
    EXPECT_EQ(nullpunktdateiLesen(pfad(), w), dateiendeFehler);
    bitgleich(w, alteWerte());

    const Dateifehler fehlt = nullpunktdateiLesen(pfad(QStringLiteral("fehlt.nul")), w);
    ASSERT_TRUE(fehlt);
    EXPECT_TRUE(fehlt->contains(QStringLiteral("fehlt.nul")));
    bitgleich(w, alteWerte());
}

} // namespace
} // namespace drehen
