// The window icon: every window of the program shows it; the installed form takes it from the
// icon theme, the portable form (and an installed one whose theme lacks it) the compiled-in SVG.
#include "app/programmsymbol.h"
#include "support/window_harness.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

namespace drehen {
namespace {

using test::ProgrammUnterTest;

constexpr int seite = 48;
constexpr QRgb themenfarbe = 0xff00a0ff;

QImage bild(const QIcon& symbol) {
    return symbol.pixmap(seite).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage mitgeliefert() {
    return bild(QIcon(mitgeliefertesSymbol));
}

// The installed tree's hicolor theme (share/icons beside bin), with or without a plain-colour icon
// of the program's name; no icon folders named, as without a desktop, and the theme the desktop
// names, if any. The earlier theme settings come back at the end.
class Symbolthema {
public:
    Symbolthema(const test::ProgramFolder& baum, bool mitSymbol, const QString& themenname)
        : pfade_(QIcon::themeSearchPaths()), name_(QIcon::themeName()) {
        const QString hicolor = QStringLiteral("share/icons/hicolor/");
        QDir().mkpath(baum.file(hicolor + QStringLiteral("48x48/apps")));
        baum.write(hicolor + QStringLiteral("index.theme"),
                   "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                   "[48x48/apps]\nSize=48\nContext=Applications\nType=Threshold\n");
        if (mitSymbol) {
            QImage png(seite, seite, QImage::Format_ARGB32);
            png.fill(themenfarbe);
            EXPECT_TRUE(png.save(baum.file(hicolor + "48x48/apps/" + symbolname + ".png")));
        }
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(themenname);
    }
    ~Symbolthema() {
        QIcon::setThemeSearchPaths(pfade_);
        QIcon::setThemeName(name_);
    }
    Symbolthema(const Symbolthema&) = delete;
    Symbolthema& operator=(const Symbolthema&) = delete;

private:
    QStringList pfade_;
    QString name_;
};

ProgrammUnterTest::Optionen in(Programmform form) {
    ProgrammUnterTest::Optionen o;
    o.ablage = [form](const QString& ordner) {
        return ablageorteBestimmen(form, ordner + QStringLiteral("/bin"), false,
                                   {ordner + QStringLiteral("/cfg"), ordner, {}});
    };
    return o;
}

QWidget* fenster(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name)) {
            return w;
        }
    }
    return nullptr;
}

TEST(Programmsymbol, EveryWindowShowsTheProgramsIcon) {
    const QImage erwartet = mitgeliefert();
    ASSERT_FALSE(erwartet.isNull()) << "no SVG icon engine (libqt6svg6)";
    QApplication::setWindowIcon({}); // none left from an earlier test
    ProgrammUnterTest p;
    p.anwendung();
    for (const char* name : {"TAnzeige_1", "TNullpunktdaten", "TReferenzpunktverschiebungform",
                             "TTooldaten", "TInfo", "TKegel", "TSerielle_Schnittstelle_oeffnen"}) {
        SCOPED_TRACE(name);
        const QWidget* w = fenster(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(bild(w->windowIcon()), erwartet);
    }
}

TEST(Programmsymbol, InstalledTakesTheThemesIconPortableTheCompiledIn) {
    struct Fall {
        Programmform form;
        bool themaHatSymbol;
        const char* themenname;
        bool ausThema;
    };
    constexpr std::array<Fall, 4> faelle{{
        {Programmform::Installiert, true, "hicolor", true},
        {Programmform::Installiert, true, "", true},          // no desktop: the package's hicolor
        {Programmform::Installiert, false, "hicolor", false}, // the theme lacks it
        {Programmform::Portabel, true, "hicolor", false},
    }};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message()
                     << "installiert " << (f.form == Programmform::Installiert) << ", im Thema "
                     << f.themaHatSymbol << ", Thema „" << f.themenname << "“");
        ProgrammUnterTest p(in(f.form));
        const Symbolthema thema(p.ordner, f.themaHatSymbol, QString::fromLatin1(f.themenname));
        QApplication::setWindowIcon({});
        p.anwendung();
        const QIcon symbol = fenster("TAnzeige_1")->windowIcon();
        if (f.ausThema) {
            EXPECT_EQ(symbol.name(), symbolname);
            EXPECT_EQ(bild(symbol).pixel(seite / 2, seite / 2), themenfarbe);
        } else {
            EXPECT_EQ(bild(symbol), mitgeliefert());
        }
    }
}

} // namespace
} // namespace drehen
