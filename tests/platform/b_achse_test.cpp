// The companion window on a real X server: the test starts its own Xvfb and acts as the window
// manager there, so it sees every request the program sends to the root window.
#include "platform/b_achse.h"

#include "app/hauptfenster.h"
#include "app/info_fenster.h"
#include "dialogs/parameter_dialog.h"
#include "support/window_harness.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace drehen {
namespace {

constexpr long entfernen = 0;
constexpr long hinzufuegen = 1;

// Xvfb on a display number it picks itself; it ends with this object, or with the test process.
class Xvfb {
public:
    Xvfb() = default;
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool starten() {
        const std::string programm = QStandardPaths::findExecutable("Xvfb").toStdString();
        int rohr[2];
        if (programm.empty() || pipe(rohr) != 0) {
            return false;
        }
        const pid_t eltern = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            close(rohr[0]);
            const int nichts = open("/dev/null", O_RDWR);
            dup2(nichts, 0);
            dup2(nichts, 1);
            dup2(nichts, 2);
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != eltern) {
                _exit(1);
            }
            const std::string fd = std::to_string(rohr[1]);
            execl(programm.c_str(), programm.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                  "1280x1024x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(rohr[1]);
        const std::optional<std::string> nummer = zeileLesen(rohr[0]);
        close(rohr[0]);
        if (pid_ < 0 || !nummer) {
            return false;
        }
        anzeige_ = ":" + *nummer;
        return true;
    }

    const std::string& anzeige() const { return anzeige_; }

private:
    static std::optional<std::string> zeileLesen(int fd) {
        constexpr int wartenMs = 15000;
        std::string zeile;
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, wartenMs) > 0) {
            char c = 0;
            if (read(fd, &c, 1) != 1) {
                return std::nullopt;
            }
            if (c == '\n') {
                return zeile.empty() ? std::nullopt : std::optional(zeile);
            }
            zeile.push_back(c);
        }
        return std::nullopt;
    }

    pid_t pid_ = -1;
    std::string anzeige_;
};

Xvfb* server = nullptr;

struct Zustandsanfrage {
    Window fenster;
    long aktion;
    Atom zustand;
    bool operator==(const Zustandsanfrage&) const = default;
};

void PrintTo(const Zustandsanfrage& a, std::ostream* aus) {
    *aus << "{window 0x" << std::hex << a.fenster << std::dec << ", action " << a.aktion
         << ", atom " << a.zustand << "}";
}

// Qt asks for the states of its own windows as it shows them; those are not the program's.
std::vector<Zustandsanfrage> fremde(const std::vector<Zustandsanfrage>& anfragen) {
    std::set<Window> eigene;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        eigene.insert(static_cast<Window>(w->internalWinId()));
    }
    std::vector<Zustandsanfrage> aus;
    std::copy_if(anfragen.begin(), anfragen.end(), std::back_inserter(aus),
                 [&](const Zustandsanfrage& a) { return !eigene.contains(a.fenster); });
    return aus;
}

// Takes the window manager's place on the root window: map and configure requests are carried
// out, state requests recorded.
class Fensterverwalter {
public:
    Fensterverwalter() : d_(XOpenDisplay(server->anzeige().c_str())) {
        wurzel_ = DefaultRootWindow(d_);
        XSelectInput(d_, wurzel_, SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(d_, False);
    }
    ~Fensterverwalter() {
        XSelectInput(d_, wurzel_, NoEventMask);
        XDeleteProperty(d_, wurzel_, atom("_NET_CLIENT_LIST"));
        XCloseDisplay(d_); // also destroys the windows made here
    }
    Fensterverwalter(const Fensterverwalter&) = delete;
    Fensterverwalter& operator=(const Fensterverwalter&) = delete;

    Atom atom(const char* name) const { return XInternAtom(d_, name, False); }

    Window fenster(const char* wmName, const char* netWmName, Window eltern = None) {
        const Window w =
            XCreateSimpleWindow(d_, eltern == None ? wurzel_ : eltern, 10, 10, 200, 100, 0, 0, 0);
        if (wmName != nullptr) {
            XStoreName(d_, w, wmName);
        }
        if (netWmName != nullptr) {
            XChangeProperty(d_, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(netWmName),
                            static_cast<int>(std::strlen(netWmName)));
        }
        XMapWindow(d_, w);
        XSync(d_, False);
        return w;
    }

    Window verschwundenesFenster() {
        const Window w = fenster(nullptr, nullptr);
        XDestroyWindow(d_, w);
        XSync(d_, False);
        return w;
    }

    void clientListe(const std::vector<Window>& fenster) {
        std::vector<long> ids(fenster.begin(), fenster.end());
        XChangeProperty(d_, wurzel_, atom("_NET_CLIENT_LIST"), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(ids.data()),
                        static_cast<int>(ids.size()));
        XSync(d_, False);
    }

    // Everything the server has for us by now; the program's requests are synchronous.
    void abholen() {
        XSync(d_, False);
        while (XPending(d_) > 0) {
            XEvent e;
            XNextEvent(d_, &e);
            verarbeiten(e);
        }
    }

    void leeren() {
        abholen();
        anfragen.clear();
        veraendert.clear();
    }

    std::vector<Zustandsanfrage> anfragen;
    std::vector<Window> veraendert; // moved, resized, raised or activated

private:
    void verarbeiten(const XEvent& e) {
        if (e.type == MapRequest) {
            XMapWindow(d_, e.xmaprequest.window);
        } else if (e.type == ConfigureRequest) {
            const XConfigureRequestEvent& r = e.xconfigurerequest;
            XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
            XConfigureWindow(d_, r.window, static_cast<unsigned int>(r.value_mask), &c);
            veraendert.push_back(r.window);
        } else if (e.type == ClientMessage && e.xclient.message_type == atom("_NET_WM_STATE")) {
            anfragen.push_back(
                {e.xclient.window, e.xclient.data.l[0], static_cast<Atom>(e.xclient.data.l[1])});
        } else if (e.type == ClientMessage) {
            veraendert.push_back(e.xclient.window);
        }
    }

    Display* d_;
    Window wurzel_;
};

class BAchse : public ::testing::Test {
protected:
    void SetUp() override {
        if (server == nullptr) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    }
};

TEST_F(BAchse, OpeningAndLeavingTheWindowsTakesItOutOfTheTopBandAndBack) {
    Fensterverwalter wm;
    const Window b = wm.fenster("B-Achse", "B-Achse");
    const Atom oben = wm.atom("_NET_WM_STATE_ABOVE");
    test::ProgrammUnterTest p;
    p.ordner.write(QStringLiteral("Velmaro_Drehen.ini"), test::einstellungsdatei());
    Anwendung& a = p.anwendung();
    TAnzeige_1& h = a.hauptfenster();
    const auto menue = [&](const char* name) {
        return [&h, name] { h.findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    };
    const auto knopf = [](QWidget& fenster, const char* name) {
        return [&fenster, name] {
            fenster.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        };
    };
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        long aktion;
    };
    const std::vector<Schritt> schritte{
        {"Info", menue("Info1"), entfernen},
        {"ok", knopf(a.info(), "info_ok"), hinzufuegen},
        {"Einstellungen", menue("Referenzpunktverschiebung"), entfernen},
        {"Abbrechen", knopf(a.parameterdialog(), "Abbrechen"), hinzufuegen},
        {"Einstellungen", menue("Referenzpunktverschiebung"), entfernen},
        {"Speichern", knopf(a.parameterdialog(), "Speichern"), hinzufuegen},
    };
    wm.leeren();
    for (const Schritt& s : schritte) {
        s.tun();
        QCoreApplication::processEvents();
        wm.abholen();
        EXPECT_EQ(fremde(wm.anfragen), (std::vector<Zustandsanfrage>{{b, s.aktion, oben}}))
            << s.was;
        EXPECT_EQ(std::count(wm.veraendert.begin(), wm.veraendert.end(), b), 0) << s.was;
        wm.leeren();
    }
    EXPECT_TRUE(p.meldungen.texts().isEmpty()) << p.meldungen.texts().join('\n').toStdString();
}

TEST_F(BAchse, FoundByEitherTitleAmongTheTopLevelWindowsOnly) {
    struct Fall {
        const char* was;
        std::function<std::optional<Window>(Fensterverwalter&)> aufbauen;
    };
    const std::vector<Fall> faelle{
        {"_NET_WM_NAME only", [](Fensterverwalter& wm) { return wm.fenster(nullptr, "B-Achse"); }},
        {"WM_NAME only", [](Fensterverwalter& wm) { return wm.fenster("B-Achse", nullptr); }},
        {"_NET_WM_NAME wins over WM_NAME",
         [](Fensterverwalter& wm) {
             wm.fenster("B-Achse", "Editor");
             return wm.fenster("alt", "B-Achse");
         }},
        {"framed by a window manager, in its client list",
         [](Fensterverwalter& wm) {
             const Window rahmen = wm.fenster(nullptr, nullptr);
             const Window b = wm.fenster("B-Achse", "B-Achse", rahmen);
             wm.clientListe({wm.verschwundenesFenster(), rahmen, b});
             return b;
         }},
        {"none", [](Fensterverwalter&) { return std::optional<Window>(); }},
    };
    for (const Fall& f : faelle) {
        Fensterverwalter wm;
        wm.fenster("B-Achse (alt)", "B-Achse (alt)");
        wm.fenster("b-achse", "b-achse");
        const std::optional<Window> b = f.aufbauen(wm);
        wm.leeren();
        bAchseOben(false);
        wm.abholen();
        std::vector<Zustandsanfrage> erwartet;
        if (b) {
            erwartet.push_back({*b, entfernen, wm.atom("_NET_WM_STATE_ABOVE")});
        }
        EXPECT_EQ(wm.anfragen, erwartet) << f.was;
    }
}

} // namespace
} // namespace drehen

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    drehen::Xvfb xvfb;
    if (!xvfb.starten()) {
        return RUN_ALL_TESTS();
    }
    drehen::server = &xvfb;
    qputenv("DISPLAY", QByteArray::fromStdString(xvfb.anzeige()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    int code = 0;
    {
        QApplication app(argc, argv);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        code = RUN_ALL_TESTS();
    }
    return code;
}
