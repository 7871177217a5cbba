// Window tests on a screen of a given size (DREHEN_BILDSCHIRM, e.g. 800x480): Qt's offscreen
// platform with one screen of that size, German regional settings.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QByteArray groesse = qgetenv("DREHEN_BILDSCHIRM");
    if (groesse.isEmpty()) {
        groesse = "800x480";
    }
    const QList<QByteArray> teile = groesse.split('x');
    if (teile.size() != 2) {
        return 2;
    }
    QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("bildschirm.json"));
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly)) {
        return 2;
    }
    f.write(R"({"screens": [{"name": "Panel", "x": 0, "y": 0, "width": )" + teile[0] +
            R"(, "height": )" + teile[1] +
            R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(datei));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
