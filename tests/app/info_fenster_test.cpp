/*
 * Exercises the TInfo window at two levels. Most tests build it alone on a Messzustand of their
 * own, with callbacks that record what the window asks of the program, and then read its labels by
 * object name. Version texts are taken from the program folder while the window is being built,
 * whereas Label2 follows the state each time the window becomes active, so the tests have to
 * control both creation order and activation. The last test starts the complete program and
 * follows the window from the menu action to the saved settings file.
 */
#include "app/info_fenster.h"

#include "app/hauptfenster.h"
#include "common/hilfe.h"
#include "dialogs/parameter_dialog.h"
#include "support/window_harness.h"
#include "tools/tooldaten_fenster.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

constexpr const char* bibliotheksversion = "2.1.0.3";

// The prefixes as the design spells them, blanks counted out.
QString praefix(const char* wort, int blanks) {
    // The blanks are given per label because they are not a padding to equal length: "DLL Version"
    // with 8 gives 21 characters including the colon and its blank, "Produktversion" with 4 gives
    // 20.
    return QString::fromUtf8(wort) + QString(blanks, QLatin1Char(' ')) + QStringLiteral(": ");
}

// The window on its own state, with what it asks of the program recorded.
struct Pruefstand {
    test::ProgramFolder ordner;
    // Shared with the window: tests change it after construction and expect the window to show the
    // new values.
    Messzustand zustand;
    QStringList ablauf;
    QList<QUrl> geoeffnet;
    // Declared last so that it is destroyed first, while the state and the lists its callbacks
    // write to still exist.
    std::unique_ptr<TInfo> fenster;

    // The library has to be in the folder before TInfo is built, since the version is read in its
    // constructor. Passing false gives the case without a library.
    explicit Pruefstand(bool mitBibliothek = true) {
        if (mitBibliothek) {
            ordner.installSensorLibrary();
        }
        zustand.Programmverzeichnis = ordner.path();
        fenster = std::make_unique<TInfo>(
            InfoDienste{zustand, [] { return QStringLiteral("Selvane an COM3 angeschlossen!"); },
                        [this] { ablauf << QStringLiteral("hauptfensterNachVorn"); },
                        [this](bool oben) { ablauf << (oben ? "bAchseOben" : "bAchseUnten"); },
                        [this](const QUrl& url) { geoeffnet << url; }, QString(),
                        QStringLiteral("/opt/velmaro/handbuch.html")});
    }

    QLabel* label(const char* name) const {
        auto* l = fenster->findChild<QLabel*>(QString::fromLatin1(name));
        // ASSERT_NE cannot be used here, as it needs a function returning void; the failure output
        // names the label instead.
        EXPECT_NE(l, nullptr) << name;
        return l;
    }
    QString text(const char* name) const { return label(name)->text(); }

    // Waits until the window system reports the window active, because Label2 is filled on
    // activation and not on show().
    void aktivieren() const {
        fenster->show();
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    }
};

TEST(Info, VersionTextsAreReadOnceAtCreation) {
    Pruefstand s;
    const Versionsangaben& v = s.zustand.Versionsangaben;
    EXPECT_EQ(v.DateiversionDLL, bibliotheksversion);
    EXPECT_EQ(v.DateiversionEXE, "1.0.92.0");
    EXPECT_EQ(v.ProduktversionEXE, "1.0.92.0");
    EXPECT_EQ(v.Kommentar, "Drehen Merrin/Tessar/Ubrik/Wendal/Selvane");
    // Just the licence at the end is fixed; the text before it may change without breaking the
    // test.
    EXPECT_TRUE(v.Rechtsvermerk.endsWith(QStringLiteral(", GPL-3.0-or-later")))
        << v.Rechtsvermerk.toStdString();

    EXPECT_EQ(s.text("Label10"), v.Kommentar);
    EXPECT_EQ(s.text("Label1"), praefix("DLL Version", 8) + bibliotheksversion);
    EXPECT_EQ(s.text("Label3"), praefix("Dateiversion", 8) + "1.0.92.0");
    EXPECT_EQ(s.text("Label8"), praefix("Produktversion", 4) + "1.0.92.0");
    EXPECT_EQ(s.text("Label5"), praefix("Copyright", 13) + v.Rechtsvermerk);
    // The window has not been shown yet, so this is the text Label2 holds before its first
    // activation.
    EXPECT_EQ(s.text("Label2"), "USB Firmware Version");
    EXPECT_EQ(s.fenster->windowTitle(), "Info");
    EXPECT_EQ(hilfe::schluessel(*s.fenster), "Info");

    // Read once: a library put there later does not change them.
    Pruefstand ohne(false);
    // Without a library the value is empty, and the label is the bare prefix ending in a colon and
    // a blank.
    EXPECT_EQ(ohne.text("Label1"), praefix("DLL Version", 8));
    EXPECT_EQ(ohne.zustand.Versionsangaben.DateiversionDLL, "");
    ohne.ordner.installSensorLibrary();
    ohne.aktivieren();
    EXPECT_EQ(ohne.text("Label1"), praefix("DLL Version", 8));
}

TEST(Info, Label2ShowsTheDeviceOrTheStatusBarOnEveryActivation) {
    Pruefstand s;
    s.aktivieren();
    EXPECT_EQ(s.text("Label2"), "Selvane an COM3 angeschlossen!");

    s.zustand.Firmwareversion = 123.0;
    s.zustand.Geraeteinfo = QStringLiteral("Merrin: USB Version 1.23");
    // A second window takes the activation away; without it the next aktivieren() would find the
    // window already active and cause no new activation.
    QWidget anderes;
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
    // Changing the state alone does not touch the label; the new text appears with the next
    // activation.
    EXPECT_EQ(s.text("Label2"), "Selvane an COM3 angeschlossen!");
    s.aktivieren();
    EXPECT_EQ(s.text("Label2"), "Merrin: USB Version 1.23");
}

TEST(Info, OkPutsTheCompanionBackAndBringsTheMainWindowForward) {
    Pruefstand s;
    s.aktivieren();
    QTest::mouseClick(s.fenster->findChild<QPushButton*>(QStringLiteral("info_ok")),
                      Qt::LeftButton);
    // The order counts: the companion is put back up first, then the main window comes forward.
    // The info window itself stays open.
    EXPECT_EQ(s.ablauf, (QStringList{"bAchseOben", "hauptfensterNachVorn"}));
    EXPECT_TRUE(s.fenster->isVisible());
}

TEST(Info, TheManualLinkLooksLikeALinkAndOpensTheLocalManual) {
    Pruefstand s;
    s.aktivieren();
    QLabel* adresse = s.label("Label11");
    EXPECT_TRUE(adresse->font().underline());
    EXPECT_EQ(adresse->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QTest::mouseClick(adresse, Qt::LeftButton);
    EXPECT_EQ(adresse->text(), "Handbuch öffnen");
    EXPECT_EQ(s.geoeffnet,
              QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/opt/velmaro/handbuch.html"))});
}

TEST(Info, ScaledToTheScreenAndCentredWithOkInside) {
    Pruefstand s;
    s.aktivieren();
    const QRect bildschirm = QGuiApplication::primaryScreen()->geometry();
    const double f = skalierungsfaktor(bildschirm.size());
    // Rounds each design measure by itself, halves away from zero: with f = 1.5, 20 becomes 30 and
    // 27 becomes 41 (40.5).
    const auto px = [f](int v) { return static_cast<int>(std::lround(v * f)); };
    EXPECT_EQ(s.label("Label1")->font().pixelSize(), px(20));
    EXPECT_EQ(s.label("Label11")->font().pixelSize(), px(27));
    EXPECT_EQ(s.label("Label5")->pos(), QPoint(px(20), px(148)));
    // The legal line, the longest, stays whole inside the window.
    EXPECT_LE(s.label("Label5")->geometry().right(), s.fenster->width() - px(20));
    // Centred as far as the window frame, which is only known once it is shown.
    const QSize rahmen = s.fenster->frameGeometry().size() - s.fenster->size();
    // The tolerance is the size the frame adds. On a platform without window frames it is zero,
    // and the centres must match exactly.
    const QPoint abweichung = s.fenster->geometry().center() - bildschirm.center();
    EXPECT_LE(std::abs(abweichung.x()), rahmen.width());
    EXPECT_LE(std::abs(abweichung.y()), rahmen.height());
    const auto* ok = s.fenster->findChild<QPushButton*>(QStringLiteral("info_ok"));
    EXPECT_TRUE(s.fenster->rect().contains(ok->geometry()));
}

// The whole program: the menu opens it, the device's text arrives, a save stores the versions.
TEST(Info, InTheProgramFromMenuToSettingsFile) {
    ProgrammUnterTest p;
    // The settings file must be in place before the program starts.
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.starten();
    Anwendung& a = p.anwendung();
    // The device text arrives some time after the start. Waiting for it keeps the later Label2
    // comparison from matching two empty strings.
    ASSERT_TRUE(warteBis([&] { return !a.zustand().Geraeteinfo.isEmpty(); }));

    a.hauptfenster().findChild<QAction*>(QStringLiteral("Info1"))->trigger();
    TInfo& info = a.info();
    info.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&info));
    const auto text = [&](const char* name) {
        return info.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(text("Label2"), a.zustand().Geraeteinfo);
    EXPECT_EQ(text("Label1"), praefix("DLL Version", 8) + bibliotheksversion);

    QTest::mouseClick(info.findChild<QPushButton*>(QStringLiteral("info_ok")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&a.hauptfenster()));

    a.hauptfenster().findChild<QAction*>(QStringLiteral("Speichern1"))->trigger();
    const QByteArray ini = p.ordner.read(QStringLiteral("Velmaro_Drehen.ini"));
    // Compares the section as one run of bytes, which also fixes the order of the keys and the
    // CRLF line ends; the rest of the file is left open.
    EXPECT_TRUE(ini.contains("[Versionsinfo]\r\nKommentar=Drehen Merrin/Tessar/Ubrik/Wendal/"
                             "Selvane\r\nDateiversion DLL=2.1.0.3\r\nDateiversion EXE=1.0.92.0\r\n"
                             "Produktversion EXE=1.0.92.0\r\n"))
        << ini.toStdString();
    EXPECT_EQ(hilfe::schluessel(a.hauptfenster()), "Wilkommen");
    EXPECT_EQ(hilfe::schluessel(a.parameterdialog()), "Einstellungen");
    EXPECT_EQ(hilfe::schluessel(a.tooldaten()), "Tooltabelle");
    EXPECT_EQ(hilfe::schluessel(a.nullpunktdaten()), "Nullpunkttabelle");
}

} // namespace
} // namespace drehen
