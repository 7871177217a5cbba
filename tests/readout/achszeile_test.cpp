// One axis row on its own: its commands as signals, its own rename box and set list, its layout.
#include "readout/achszeile.h"

#include "common/qt_text_measure.h"
#include "readout/ziffernfeld.h"
#include "support/window_harness.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::warteBis;

struct Zeilenfenster {
    QWidget fenster;
    Achszeile* zeile;
    QLineEdit* anderswo; // somewhere for the focus to go

    explicit Zeilenfenster(int achse) {
        fenster.resize(806, 555);
        zeile = new Achszeile(achse, &fenster);
        anderswo = new QLineEdit(&fenster);
        anderswo->move(600, 500);
        zeile->show();
        fenster.show();
        fenster.activateWindow();
        warteBis([this] { return fenster.isActiveWindow(); });
    }
};

TEST(Achszeile, ButtonsLeaveAsSignals) {
    Zeilenfenster f(1);
    Achszeile& z = *f.zeile;
    z.referenz()->setEnabled(true);
    struct Fall {
        QPushButton* knopf;
        void (Achszeile::*signal)();
    };
    for (const Fall& fall : {Fall{z.setzen(), &Achszeile::setzenGeklickt},
                             Fall{z.nullen(), &Achszeile::nullenGeklickt},
                             Fall{z.loeschen(), &Achszeile::loeschenGeklickt},
                             Fall{z.referenz(), &Achszeile::referenzGeklickt}}) {
        std::vector<std::unique_ptr<QSignalSpy>> spione;
        using Signal = void (Achszeile::*)();
        for (const Signal s : {&Achszeile::setzenGeklickt, &Achszeile::nullenGeklickt,
                               &Achszeile::loeschenGeklickt, &Achszeile::referenzGeklickt}) {
            spione.push_back(std::make_unique<QSignalSpy>(&z, s));
        }
        QSignalSpy gerade(&z, fall.signal);
        QTest::mouseClick(fall.knopf, Qt::LeftButton);
        EXPECT_EQ(gerade.count(), 1) << fall.knopf->objectName().toStdString();
        int alle = 0;
        for (const auto& s : spione) {
            alle += static_cast<int>(s->count());
        }
        EXPECT_EQ(alle, 1) << "one click, one signal";
    }
    // The hot key only moves the focus to CE.
    QSignalSpy ce(&z, &Achszeile::loeschenGeklickt);
    QTest::mouseClick(z.hotkey(), Qt::LeftButton);
    EXPECT_TRUE(warteBis([&] { return z.loeschen()->hasFocus(); }));
    EXPECT_EQ(ce.count(), 0);
}

TEST(Achszeile, RenameByClickOnLetterAndLeaving) {
    Zeilenfenster f(0);
    Achszeile& z = *f.zeile;
    QSignalSpy umbenannt(&z, &Achszeile::umbenannt);
    QTest::mouseClick(z.buchstabe(), Qt::LeftButton);
    ASSERT_TRUE(warteBis([&] { return z.umbenennen()->hasFocus(); }));
    QTest::keyClicks(z.umbenennen(), QStringLiteral("d"));
    f.anderswo->setFocus();
    ASSERT_TRUE(warteBis([&] { return umbenannt.count() == 1; }));
    EXPECT_EQ(umbenannt.at(0).at(0).toString(), "D"); // rows 1 and 2 take capitals
    EXPECT_EQ(z.buchstabe()->text(), "D");
    EXPECT_EQ(z.name(), "D");
    EXPECT_FALSE(z.umbenennen()->isVisible());

    // The third row keeps what is typed, two characters at most.
    Zeilenfenster dritte(2);
    dritte.zeile->nameSetzen(QStringLiteral("zo"));
    EXPECT_EQ(dritte.zeile->buchstabe()->text(), "zo");
}

TEST(Achszeile, LeftSetValueGoesIntoTheList) {
    Zeilenfenster f(2);
    Achszeile& z = *f.zeile;
    z.setzwert()->setFocus();
    ASSERT_TRUE(warteBis([&] { return z.setzwert()->hasFocus(); }));
    QTest::keyClicks(z.setzwert(), QStringLiteral("12,5"));
    f.anderswo->setFocus();
    ASSERT_TRUE(warteBis([&] { return !z.setzwert()->hasFocus(); }));
    ASSERT_EQ(z.setzwert()->count(), 1);
    EXPECT_EQ(z.setzwert()->itemText(0), "12,5");
    EXPECT_EQ(z.setzwert()->currentText(), "12,5");
}

TEST(Achszeile, LayoutAtTwoSizes) {
    QtTextMeasure messung;
    for (const QSize client : {QSize(806, 555), QSize(1920, 1050)}) {
        Zeilenfenster f(1);
        Layouteingaben e;
        e.client = client;
        const Hauptfensterlayout l = FormResize(e, messung);
        Achszeile& z = *f.zeile;
        z.layoutAnwenden(l);
        EXPECT_EQ(z.geometry(), l.anzeige[1]);
        EXPECT_EQ(z.setzen()->geometry(), l.setzen);
        EXPECT_EQ(z.referenz()->geometry(), l.referenz);
        EXPECT_EQ(z.fehler()->geometry(), l.fehler);
        EXPECT_EQ(z.paintBox()->geometry(), l.paintBox[1]);
        EXPECT_EQ(z.panel()->width(), l.panel.width());
        EXPECT_EQ(z.paintBox()->font().pixelSize(), QtTextMeasure::pixel(l.ziffergroesse[1]));
        EXPECT_EQ(z.setzen()->font().pixelSize(), QtTextMeasure::pixel(l.befehlsgroesse));
    }
}

TEST(Achszeile, ValueStateAndErrorStrip) {
    Zeilenfenster f(0);
    Achszeile& z = *f.zeile;
    const auto leiste = [&] { return z.fehler()->palette().color(QPalette::Window); };
    z.fehlerZeigen(QStringLiteral("Verschmutzt"));
    EXPECT_EQ(leiste(), QColor(Qt::red));
    z.wertZeigen(QStringLiteral("1,000"), Darstellung::Eingefroren);
    EXPECT_EQ(leiste(), QColor(Qt::red)) << "a frozen value keeps the error strip";
    EXPECT_FALSE(z.paintBox()->aktuell());
    z.wertZeigen(QStringLiteral("1,000"), Darstellung::Aktuell);
    EXPECT_NE(leiste(), QColor(Qt::red));
    EXPECT_TRUE(z.paintBox()->aktuell());
}

} // namespace
} // namespace drehen
