#include "app/statusleiste.h"

#include "app/hauptfenster.h"
#include "support/window_harness.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace drehen {
namespace {

using test::ProgrammUnterTest;
using test::warteBis;

// The columns a text puts ink in, within a strip of the picture.
struct Tinte {
    int links = 0;
    int rechts = -1;
    int breite() const { return rechts - links + 1; }
};

std::optional<Tinte> tinteIn(const QImage& bild, QRect streifen) {
    std::optional<Tinte> t;
    streifen = streifen.intersected(bild.rect());
    for (int x = streifen.left(); x <= streifen.right(); ++x) {
        for (int y = streifen.top(); y <= streifen.bottom(); ++y) {
            if (qGray(bild.pixel(x, y)) < 110) {
                if (!t) {
                    t = Tinte{x, x};
                }
                t->rechts = x;
                break;
            }
        }
    }
    return t;
}

// The same text alone on a wide white picture: how wide its ink is when nothing cuts it.
int ganzeTintenbreite(const QString& text, const QFont& schrift) {
    const QFontMetrics m(schrift);
    QImage bild(m.horizontalAdvance(text) + 40, m.height() + 10, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        p.setFont(schrift);
        p.setPen(Qt::black);
        p.drawText(20, 5 + m.ascent(), text);
    }
    const auto t = tinteIn(bild, bild.rect());
    return t ? t->breite() : 0;
}

// The longest texts the link shows, at the smallest screen asked for and a large one. Judged
// from the pixels: the whole text is there and ends clear of the date, which is whole too.
TEST(Statusleiste, LongestTextsAreWholeAndClearOfTheDate) {
    const QStringList texte{
        QStringLiteral("An COM3 antwortet ein Gerät mit der Kennung „ABCDEFGH“"),
        QStringLiteral("Selvane an COM3 getrennt – neuer Versuch …"),
        QStringLiteral("Selvane an COM3 angeschlossen! – Referenz neu anfahren"),
    };
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    Statusleiste& leiste = f.statusleiste();
    for (const QSize groesse : {QSize(800, 600), QSize(1280, 1024), QSize(1024, 768)}) {
        f.resize(groesse);
        ASSERT_TRUE(warteBis([&] {
            return f.centralWidget()->width() == groesse.width() &&
                   leiste.width() == groesse.width();
        }));
        for (const QString& text : texte) {
            SCOPED_TRACE(QStringLiteral("%1×%2: %3")
                             .arg(groesse.width())
                             .arg(groesse.height())
                             .arg(text)
                             .toStdString());
            f.statusZeigen(text);
            QCoreApplication::processEvents();
            const QImage bild = leiste.grab().toImage();
            const QRect meldung = leiste.panel(Statusleiste::Meldung)->geometry();
            const QRect datum = leiste.panel(Statusleiste::Uhrzeit)->geometry();
            const auto tinte = tinteIn(bild, meldung);
            const auto datumTinte = tinteIn(bild, datum);
            ASSERT_TRUE(tinte && datumTinte);

            EXPECT_NEAR(tinte->breite(), ganzeTintenbreite(text, leiste.meldungsschrift()), 1);
            EXPECT_LT(tinte->rechts, meldung.right()) << "ink runs into the panel's edge";
            EXPECT_LT(tinte->rechts, datumTinte->links);
            EXPECT_NEAR(datumTinte->breite(),
                        ganzeTintenbreite(leiste.text(Statusleiste::Uhrzeit),
                                          leiste.panel(Statusleiste::Uhrzeit)->font()),
                        1);
            EXPECT_EQ(leiste.panel(Statusleiste::Meldung)->toolTip(), text);
        }
    }
}

// A short text keeps the bar's font: only what does not fit is drawn smaller.
TEST(Statusleiste, ShortTextKeepsTheBarFont) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    f.resize(1280, 1024);
    Statusleiste& leiste = f.statusleiste();
    ASSERT_TRUE(warteBis([&] { return leiste.width() == 1280; }));
    f.statusZeigen(QStringLiteral("COM3 konnte nicht geöffnet werden"));
    EXPECT_EQ(leiste.meldungsschrift().pixelSize(), leiste.font().pixelSize());
    f.statusZeigen(QStringLiteral("An COM3 antwortet ein Gerät mit der Kennung „ABCDEFGH“") +
                   QString(60, QLatin1Char('W')));
    EXPECT_LT(leiste.meldungsschrift().pixelSize(), leiste.font().pixelSize());
}

// The probe's mark shows while a probe reports and leaves every other field where it was.
TEST(Statusleiste, TheProbeMarkShowsOnlyWhileAProbeReports) {
    ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.starten();
    TAnzeige_1& f = p.anwendung().hauptfenster();
    f.resize(1024, 600);
    Statusleiste& leiste = f.statusleiste();
    ASSERT_TRUE(warteBis([&] { return leiste.width() == 1024; }));
    auto* taster = leiste.findChild<QLabel*>(QStringLiteral("Taster"));
    ASSERT_NE(taster, nullptr);
    EXPECT_TRUE(taster->isHidden());
    const auto orte = [&] {
        std::vector<QRect> r;
        for (const QWidget* w : leiste.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w != taster && w->isVisible()) {
                r.push_back(w->geometry());
            }
        }
        return r;
    };
    QCoreApplication::processEvents(); // the layout for this width is done
    const std::vector<QRect> ohneTaster = orte();

    f.tasterZeigen(true);
    EXPECT_TRUE(taster->isVisible());
    EXPECT_EQ(taster->text(), QStringLiteral("Taster ●"));
    f.tasterZeigen(false);
    EXPECT_EQ(taster->text(), QStringLiteral("Taster ○"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(leiste.rect().contains(taster->geometry()));

    f.tasterZeigen(std::nullopt);
    EXPECT_TRUE(taster->isHidden());
    QCoreApplication::processEvents();
    EXPECT_EQ(orte(), ohneTaster);
}

// Counts the paint events a widget receives.
class Malzaehler final : public QObject {
public:
    explicit Malzaehler(QWidget& w) { w.installEventFilter(this); }
    int anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        anzahl += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// At rest only the time changes: each new second repaints the date field, while the message
// panel keeps its place and is not drawn again.
TEST(Statusleiste, ANewSecondRepaintsTheDateAlone) {
    const QLocale vorher;
    QLocale::setDefault(QLocale::c()); // shows seconds
    ProgrammUnterTest p({.usbRuntime = false, .sensorbibliothek = false, .ports = {}});
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    p.meldungen.answer(Answer::No);
    p.starten();
    QLocale::setDefault(vorher);
    TAnzeige_1& f = p.anwendung().hauptfenster();
    p.meldungen.answer(Answer::No);
    f.EndeClick(); // the cycle stands; nothing else changes the bar
    Statusleiste& leiste = f.statusleiste();
    QCoreApplication::processEvents();

    QWidget& meldung = *leiste.panel(Statusleiste::Meldung);
    QWidget& datum = *leiste.panel(Statusleiste::Uhrzeit);
    const QRect meldungsort = meldung.geometry();
    const QRect datumsort = datum.geometry();
    const Malzaehler meldungGemalt(meldung);
    const Malzaehler datumGemalt(datum);
    for (int sekunde = 1; sekunde <= 2; ++sekunde) {
        p.uhr.advance(std::chrono::seconds(1));
        ASSERT_TRUE(warteBis([&] { return datumGemalt.anzahl >= sekunde; })) << sekunde;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(leiste.text(Statusleiste::Uhrzeit).endsWith("08:30:02"))
        << leiste.text(Statusleiste::Uhrzeit).toStdString();
    EXPECT_EQ(meldungGemalt.anzahl, 0);
    EXPECT_EQ(meldung.geometry(), meldungsort);
    EXPECT_EQ(datum.geometry(), datumsort);
}

} // namespace
} // namespace drehen
