#include "platform/b_achse.h"

#include <QGuiApplication>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace drehen {

namespace {

constexpr std::string_view bAchseTitel = "B-Achse";
constexpr long zustandEntfernen = 0;   // _NET_WM_STATE_REMOVE
constexpr long zustandHinzufuegen = 1; // _NET_WM_STATE_ADD
constexpr long quelleAnwendung = 1;    // a request from a normal application

struct DisplaySchliessen {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using Verbindung = std::unique_ptr<Display, DisplaySchliessen>;

struct XFreigeben {
    void operator()(void* p) const { XFree(p); }
};

// A window may vanish while we look at it; its errors must not end the program.
int fehlerUebergehen(Display*, XErrorEvent*) {
    return 0;
}

class Fehlerfang {
public:
    explicit Fehlerfang(Display* d) : d_(d), vorher_(XSetErrorHandler(fehlerUebergehen)) {}
    ~Fehlerfang() {
        XSync(d_, False);
        XSetErrorHandler(vorher_);
    }
    Fehlerfang(const Fehlerfang&) = delete;
    Fehlerfang& operator=(const Fehlerfang&) = delete;

private:
    Display* d_;
    XErrorHandler vorher_;
};

Atom atom(Display* d, const char* name) {
    return XInternAtom(d, name, False);
}

// A whole property of the given type, or none.
struct Eigenschaft {
    std::unique_ptr<unsigned char, XFreigeben> daten;
    unsigned long anzahl = 0;
    int format = 0;
};

std::optional<Eigenschaft> eigenschaft(Display* d, Window w, Atom name, Atom typ) {
    constexpr long hoechstensLongs = 1L << 16;
    Atom gelesenerTyp = None;
    int format = 0;
    unsigned long anzahl = 0;
    unsigned long rest = 0;
    unsigned char* daten = nullptr;
    const int ergebnis = XGetWindowProperty(d, w, name, 0, hoechstensLongs, False, typ,
                                            &gelesenerTyp, &format, &anzahl, &rest, &daten);
    Eigenschaft e{std::unique_ptr<unsigned char, XFreigeben>(daten), anzahl, format};
    if (ergebnis != Success || daten == nullptr || gelesenerTyp != typ) {
        return std::nullopt;
    }
    return e;
}

bool traegtTitel(Display* d, Window w) {
    if (const auto name = eigenschaft(d, w, atom(d, "_NET_WM_NAME"), atom(d, "UTF8_STRING"));
        name && name->format == 8) {
        return std::string_view(reinterpret_cast<const char*>(name->daten.get()), name->anzahl) ==
               bAchseTitel;
    }
    char* name = nullptr;
    if (XFetchName(d, w, &name) == 0 || name == nullptr) {
        return false;
    }
    const std::unique_ptr<char, XFreigeben> frei(name);
    return std::string_view(name) == bAchseTitel;
}

// The top-level windows: the window manager's client list, or without one the root's children.
std::vector<Window> fensterliste(Display* d, Window wurzel) {
    if (const auto liste = eigenschaft(d, wurzel, atom(d, "_NET_CLIENT_LIST"), XA_WINDOW);
        liste && liste->format == 32 && liste->anzahl > 0) {
        // Format 32 arrives as longs whatever their size.
        const auto* ids = reinterpret_cast<const unsigned long*>(liste->daten.get());
        return {ids, ids + liste->anzahl};
    }
    Window wurzelZurueck = None;
    Window eltern = None;
    Window* kinder = nullptr;
    unsigned int anzahl = 0;
    if (XQueryTree(d, wurzel, &wurzelZurueck, &eltern, &kinder, &anzahl) == 0 ||
        kinder == nullptr) {
        return {};
    }
    const std::unique_ptr<Window, XFreigeben> frei(kinder);
    return {kinder, kinder + anzahl};
}

std::optional<Window> bAchseSuchen(Display* d, Window wurzel) {
    for (Window w : fensterliste(d, wurzel)) {
        if (traegtTitel(d, w)) {
            return w;
        }
    }
    return std::nullopt;
}

// The window manager carries the request out; a request to the root is the only way that
// changes the state of another program's window.
void zustandAnfordern(Display* d, Window wurzel, Window w, bool oben) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = atom(d, "_NET_WM_STATE");
    e.xclient.format = 32;
    e.xclient.data.l[0] = oben ? zustandHinzufuegen : zustandEntfernen;
    e.xclient.data.l[1] = static_cast<long>(atom(d, "_NET_WM_STATE_ABOVE"));
    e.xclient.data.l[2] = 0;
    e.xclient.data.l[3] = quelleAnwendung;
    XSendEvent(d, wurzel, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

} // namespace

void bAchseOben(bool oben) {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const Verbindung d(XOpenDisplay(nullptr));
    if (!d) {
        return;
    }
    const Fehlerfang fang(d.get());
    const Window wurzel = DefaultRootWindow(d.get());
    if (const auto w = bAchseSuchen(d.get(), wurzel)) {
        zustandAnfordern(d.get(), wurzel, *w, oben);
    }
}

} // namespace drehen
