// The zero-point editor's layout with real font metrics.
#include "zeropoints/nullpunktdaten_layout.h"

#include "common/qt_text_measure.h"
#include "support/window_harness.h"
#include "zeropoints/nullpunktdaten_fenster.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace drehen {
namespace {

// QRect::bottom() is top + height - 1, so the edge just past the rectangle is worked out here and
// gaps come out as plain differences.
int unten(const QRect& r) {
    return r.top() + r.height();
}

TEST(Nullpunktlayout, RowsEndAboveTheBottomForAnyHeight) {
    QtTextMeasure m;
    // 37 shares no factor with ten, so the heights run through every remainder of the free height
    // divided by ten.
    for (int hoehe = 400; hoehe <= 1400; hoehe += 37) {
        Nullpunkteingaben e;
        e.client = {900, hoehe};
        const Nullpunktlayout l = nullpunktLayout(e, m);
        const int rest = unten(l.panel[9]);
        // Rounding to whole pixels costs up to half a pixel per row, so 5 over ten rows. At 400
        // the free 173 pixels give 17.3 each, and ten rows of 17 fall 3 short.
        EXPECT_NEAR(rest, hoehe - 65, 5) << hoehe;
        for (std::size_t k = 1; k < l.panel.size(); ++k) {
            EXPECT_EQ(l.panel[k].top(), unten(l.panel[k - 1]) + 10);
            EXPECT_EQ(l.zeilenlabel[k].top(), l.panel[k].top());
        }
    }
    // Exact where the free height divides by ten: 537 - (8 + 27 + 5 + 27 + 160) = 310.
    Nullpunkteingaben genau;
    genau.client = {778, 537};
    const Nullpunktlayout l = nullpunktLayout(genau, m);
    EXPECT_EQ(unten(l.panel[9]), 537 - 65);
}

TEST(Nullpunktlayout, DoubleWidthAndColumns) {
    QtTextMeasure m;
    Nullpunkteingaben e;
    e.client = e.referenz.client;
    const Nullpunktlayout einfach = nullpunktLayout(e, m);
    e.client.setWidth(2 * e.client.width());
    const Nullpunktlayout doppelt = nullpunktLayout(e, m);
    EXPECT_EQ(doppelt.zeilenlabel[0].width(), 2 * einfach.zeilenlabel[0].width());
    EXPECT_EQ(doppelt.uebernehmen[0].width(), 2 * einfach.uebernehmen[0].width());
    const std::array<std::pair<const Nullpunktlayout*, int>, 2> faelle{
        {{&einfach, 1}, {&doppelt, 2}}};
    for (const auto& [l, faktor] : faelle) {
        EXPECT_EQ(l->panel[0].left(), l->zeilenlabel[0].left() + l->zeilenlabel[0].width() + 15);
        EXPECT_EQ(l->uebernehmen[0].left() + l->uebernehmen[0].width(),
                  faktor * e.referenz.client.width() - 50 * faktor);
        // Equal boxes: X at its place, Z 10 pixels before the edge, Y in the middle.
        EXPECT_EQ(l->box[0].width(), l->box[2].width());
        // Box positions count from the panel's left edge, not the window's, which is why the
        // heading check below adds panel[0].left().
        EXPECT_EQ(l->box[2].left() + l->box[2].width(), l->panel[0].width() - 10);
        const int mitte = l->box[1].left() + l->box[1].width() / 2;
        EXPECT_NEAR(mitte, l->panel[0].width() / 2, 2);
        EXPECT_EQ(l->kopf[1].left(), l->panel[0].left() + l->box[1].left());
        EXPECT_EQ(l->knopf[0].top(), l->panel[7].top());
        EXPECT_EQ(l->memo.top(), l->panel[3].top());
        // The memo spans the rows with index 3 to 6 and ends one row gap above panel 7.
        EXPECT_EQ(unten(l->memo), l->panel[7].top() - 10);
    }
}

TEST(Nullpunktlayout, LongerNamesGiveSmallerFontsAndTinyWindowsEnd) {
    QtTextMeasure m;
    Nullpunkteingaben e;
    e.client = e.referenz.client;
    const int kurz = nullpunktLayout(e, m).kopfGroesse;
    e.kopfText = QStringLiteral("Xxxxxxxxxxxxxxxx");
    e.knopfText = QStringLiteral("Xxxxxxxxxxxxxxxx übernehmen");
    const Nullpunktlayout lang = nullpunktLayout(e, m);
    EXPECT_LT(lang.kopfGroesse, kurz);
    // At height 100 the fixed 227 pixels already exceed the window, so an unclamped row height
    // would be negative. The long texts are still set here.
    for (const QSize client : {QSize(0, 0), QSize(50, 100)}) {
        e.client = client;
        const Nullpunktlayout l = nullpunktLayout(e, m);
        EXPECT_GE(l.panel[0].height(), 0);
        EXPECT_GE(l.box[0].width(), 0);
        EXPECT_GE(l.boxGroesse, kleinsteSchrift);
    }
}

TEST(Nullpunktlayout, TheRealEditorFollowsItsSize) {
    test::ProgrammUnterTest p;
    auto& editor = p.anwendung().nullpunktdaten();
    editor.resize(778 * 2, 537);
    // Qt holds back the resize event of a widget that is not visible; the direct call makes sure
    // the layout has run before geometry is read.
    editor.FormResize();
    const auto* x = editor.findChild<QPushButton*>(QStringLiteral("X_uebernehmen"));
    const auto* zurueck =
        editor.findChild<QPushButton*>(QStringLiteral("Abbrechen_Nullpunktdaten"));
    EXPECT_EQ(x->width(), 280);
    // QRect::right() is left + width - 1, hence the + 1. The edge is 1556 - 100 = 1456, so the
    // button starts at 1176.
    EXPECT_EQ(x->geometry().right() + 1, 778 * 2 - 100);
    EXPECT_EQ(zurueck->geometry().left(), x->geometry().left());
    const auto* nz1 = editor.findChild<QLineEdit*>(QStringLiteral("NZ1"));
    const auto* nz10 = editor.findChild<QLineEdit*>(QStringLiteral("NZ10"));
    // Geometry is relative to the parent widget, so boxes of different rows can match when each
    // has its own panel.
    EXPECT_EQ(nz1->geometry(), nz10->geometry());
    EXPECT_EQ(nz1->font().pixelSize(), nz10->font().pixelSize());
}

} // namespace
} // namespace drehen
