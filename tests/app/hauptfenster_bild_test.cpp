// The German main window as it looked before the English translation came: pixel for pixel, the
// status bar aside (its clock runs, and new fields come there).
#include "app/hauptfenster.h"
#include "app/statusleiste.h"
#include "readout/achszeile.h"
#include "readout/ziffernfeld.h"
#include "support/test_paths.h"
#include "support/window_harness.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

QString referenzbild() {
    return QDir(QString::fromUtf8(test::quellDir))
        .filePath(QStringLiteral("tests/app/hauptfenster_de.png"));
}

QImage ohneStatusleiste(TAnzeige_1& f) {
    QImage bild = f.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QWidget& leiste = f.statusleiste();
    QPainter maler(&bild);
    maler.fillRect(QRect(leiste.mapTo(&f, QPoint(0, 0)), leiste.size()), Qt::black);
    return bild;
}

TEST(HauptfensterBild, GermanMainWindowUnchangedPixelForPixel) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei("0,001"));
    p.ordner.writeScenario("kanal1.rohwert = 12345\nkanal2.rohwert = 16774016\n"
                           "kanal3.rohwert = 777\nkanal3.refstatus = 16\n");
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    ASSERT_TRUE(warteBis([&] { return f.zeile(2).paintBox()->zeile().trimmed() == "0,777"; }));
    const QImage bild = ohneStatusleiste(f);

    // After a deliberate change of the German window: DREHEN_REFERENZBILD_SCHREIBEN=1 writes anew.
    if (qEnvironmentVariableIsSet("DREHEN_REFERENZBILD_SCHREIBEN")) {
        ASSERT_TRUE(bild.save(referenzbild()));
        GTEST_SKIP() << "reference written: " << referenzbild().toStdString();
    }
    // The picture was taken on x86-64; another processor's blending may differ in the last bit.
    if (QSysInfo::currentCpuArchitecture() != QLatin1String("x86_64")) {
        GTEST_SKIP() << "reference taken on x86_64";
    }
    const QImage referenz = QImage(referenzbild()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(referenz.isNull()) << referenzbild().toStdString();
    ASSERT_EQ(bild.size(), referenz.size());
    int anders = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            anders += bild.pixel(x, y) != referenz.pixel(x, y) ? 1 : 0;
        }
    }
    if (anders != 0) {
        bild.save(QDir::temp().filePath(QStringLiteral("hauptfenster_de_jetzt.png")));
    }
    EXPECT_EQ(anders, 0)
        << "pixels differ; this run's picture is in "
        << QDir::temp().filePath(QStringLiteral("hauptfenster_de_jetzt.png")).toStdString();
}

} // namespace
} // namespace drehen
