#include "support/test_files.h"

#include "support/test_paths.h"

#include <QFile>
#include <array>
#include <gtest/gtest.h>

namespace drehen::test {

QByteArray einstellungsdatei(const QByteArray& periodenlaenge) {
    QByteArray datei = "[Anzeige]\r\nAnzeige=3\r\n[Achse 1]\r\nDurchmesser=0\r\n"
                       "[Achsenname]\r\n1.=X\r\n2.=Y\r\n3.=Z\r\n"
                       "[Z\xe4hlrichtung]\r\nNormal X=true\r\nNormal Y=true\r\nNormal Z=true\r\n"
                       "Umkehr X=false\r\nUmkehr Y=false\r\nUmkehr Z=false\r\n";
    const std::array<std::pair<QByteArray, QByteArray>, 3> abschnitte{{
        {"Referenzpunktverschiebung", "0"},
        {"Periodenl\xe4nge", periodenlaenge},
        {"Nachkommastelle", "3"},
    }};
    for (const auto& [abschnitt, wert] : abschnitte) {
        datei += "[" + abschnitt + "]\r\n";
        for (const char* achse : {"X", "Y", "Z"}) {
            datei += abschnitt + " " + achse + "=" + wert + "\r\n";
        }
    }
    return datei;
}

ProgramFolder::ProgramFolder() {
    EXPECT_TRUE(dir_.isValid());
}

void ProgramFolder::write(const QString& name, const QByteArray& content) const {
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(f.write(content), content.size()) << name.toStdString();
}

QByteArray ProgramFolder::read(const QString& name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return f.readAll();
}

void ProgramFolder::installSensorLibrary(const QString& source) const {
    const QString from =
        source.isEmpty() ? QString::fromUtf8(binDir) + QStringLiteral("/libtrelvanix.so") : source;
    QFile::remove(file(QStringLiteral("libtrelvanix.so")));
    ASSERT_TRUE(QFile::copy(from, file(QStringLiteral("libtrelvanix.so")))) << from.toStdString();
}

void ProgramFolder::writeScenario(const QByteArray& content) const {
    write(QStringLiteral("trelvanix_szenario.txt"), content);
}

Dateigroessengrenze::Dateigroessengrenze(rlim_t bytes) {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &alt_), 0);
    rlimit eng = alt_;
    eng.rlim_cur = bytes;
    // The write fails with EFBIG instead of the process being killed.
    alterHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
}

Dateigroessengrenze::~Dateigroessengrenze() {
    setrlimit(RLIMIT_FSIZE, &alt_);
    std::signal(SIGXFSZ, alterHandler_);
}

} // namespace drehen::test
