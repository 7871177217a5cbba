// The tool editor's layout with real font metrics.
#include "tools/tooldaten_layout.h"

#include "common/qt_text_measure.h"
#include "support/window_harness.h"
#include "tools/tooldaten_fenster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace drehen {
namespace {

TEST(Tooldatenlayout, DesignSizeGivesTheDesignedPlaces) {
    QtTextMeasure m;
    Tooldateneingaben e;
    e.client = e.referenz.client;
    const Tooldatenlayout l = tooldatenLayout(e, m);
    EXPECT_EQ(l.kopf[3].top(), 34); // Labelmm1
    for (int z = 0; z < Tooldatenzeilen; ++z) {
        EXPECT_EQ(l.panel[static_cast<std::size_t>(z)].top(), 66 + 40 * z);
        EXPECT_EQ(l.panel[static_cast<std::size_t>(z)].height(), 30);
        EXPECT_EQ(l.zeilenlabel[static_cast<std::size_t>(z)].top(), 66 + 40 * z);
    }
    for (const QRect& b : l.box) {
        EXPECT_EQ(b.height(), 26);
    }
    EXPECT_EQ(l.memo, QRect(622, 66, 136, 152));
    EXPECT_EQ(l.knopf[0].top(), 228);
    EXPECT_EQ(l.knopf[1].top(), 269);
    EXPECT_EQ(l.knopf[2].top(), 310);
}

TEST(Tooldatenlayout, TwiceTheSizeAndColumnsThatLineUp) {
    QtTextMeasure m;
    Tooldateneingaben e;
    e.client = e.referenz.client * 2;
    const Tooldatenlayout l = tooldatenLayout(e, m);
    EXPECT_EQ(l.memo.size(), QSize(272, 304));
    EXPECT_EQ(l.knopf[0].size(), QSize(272, 62));
    EXPECT_EQ(l.knopf[0].top() - (l.memo.top() + l.memo.height()), 20);
    EXPECT_EQ(l.knopf[1].top() - (l.knopf[0].top() + l.knopf[0].height()), 20);
    // Diameter correction ends 10 pixels before the panel's right edge; the headers sit above
    // their columns.
    EXPECT_EQ(l.box[3].left() + l.box[3].width(), l.panel[0].width() - 10);
    EXPECT_EQ(l.kopf[1].left(), l.panel[0].left() + l.box[1].left());
    EXPECT_EQ(l.kopf[2].width(), l.box[3].left() - l.box[2].left() + l.box[3].width());
    EXPECT_GT(l.boxGroesse, tooldatenLayout(Tooldateneingaben{}, m).boxGroesse);
}

TEST(Tooldatenlayout, TinyWindowsGiveNoNegativeSizes) {
    QtTextMeasure m;
    for (const QSize client : {QSize(0, 0), QSize(100, 150), QSize(3000, 120)}) {
        Tooldateneingaben e;
        e.client = client;
        const Tooldatenlayout l = tooldatenLayout(e, m);
        EXPECT_GE(l.panel[0].height(), 0);
        EXPECT_GE(l.panel[0].width(), 0);
        EXPECT_GE(l.box[0].height(), 0);
        EXPECT_GE(l.box[0].width(), 0);
        for (const int s : {l.zeilenlabelGroesse, l.kopfGroesse, l.boxGroesse, l.knopfGroesse}) {
            EXPECT_GE(s, kleinsteSchrift);
        }
    }
}

TEST(Tooldatenlayout, TheRealEditorFollowsItsSize) {
    test::ProgrammUnterTest p;
    auto& editor = p.anwendung().tooldaten();
    editor.resize(778 * 2, 521 * 2);
    editor.FormResize();
    EXPECT_EQ(editor.findChild<QPlainTextEdit*>(QStringLiteral("Memot7"))->size(), QSize(272, 304));
    EXPECT_EQ(editor.findChild<QPushButton*>(QStringLiteral("toeffnen"))->height(), 62);
    const QLineEdit* t1 = editor.findChild<QLineEdit*>(QStringLiteral("T1Dk"));
    const QLineEdit* t10 = editor.findChild<QLineEdit*>(QStringLiteral("T10Dk"));
    EXPECT_EQ(t1->geometry(), t10->geometry());
    EXPECT_EQ(t1->font().pixelSize(), t10->font().pixelSize());
}

} // namespace
} // namespace drehen
