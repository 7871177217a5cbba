#pragma once

#include "common/text_measure.h"
#include "model/messzustand.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <array>

namespace drehen {

// Sizes of the main window's controls as designed, recorded once when the window is created.
struct Entwurfsmasse {
    QSize client{806, 555};
    QSize labelT{35, 65};
    int werkzeugNrBreite = 66;
    int upDownBreite = 16;
    QSize memTool{197, 113};
    int statusleisteHoehe = 29;
    QSize buttonX{17, 25};
    int loeschenBreite = 41;
    int setzenBreite = 49;
    int nullenBreite = 49;
    int referenzBreite = 89;
    int umbenennenBreite = 73;
};

// Places that the layout keeps as designed and reads.
struct Entwurfsorte {
    std::array<int, 2> nummernOben{16, 270};
    std::array<int, 2> dateiHoehe{19, 18};
    int fehlerHoehe = 25;
    int panelOben = 7;
    int hotkeyLinks = 8;
};

struct Layoutschriften {
    Schrift ziffern{QStringLiteral("Arial"), false};
    Schrift befehle{QStringLiteral("Arial"), true};
    Schrift nummern{QStringLiteral("Arial"), false};
    Schrift status{QStringLiteral("Arial"), false};
};

struct Layouteingaben {
    QSize client;
    Entwurfsmasse entwurf;
    Entwurfsorte orte;
    Layoutschriften schriften;
    int buchstabeBreiteX = 43; // current width of the X axis letter, before this run
    std::array<bool, Achsanzahl> fehler{};
    std::array<QString, Achsanzahl> achsnamen{QStringLiteral("X"), QStringLiteral("Y"),
                                              QStringLiteral("Z")};
    // The touch layout: command buttons of at least this height beside the digits, no set box,
    // no hot-key button and no up-down arrows (the number pad stands in for them); 0: the mouse
    // layout as designed.
    int touchhoehe = 0;
};

// Everything a layout run decides. Row controls are relative to their axis panel and the same
// for all three rows; the digit panel's children are relative to it.
struct Hauptfensterlayout {
    std::array<QRect, 2> label, nummer, updown, datei, memo; // tool column, zero-point column
    std::array<QRect, Achsanzahl> anzeige;
    int statusleisteHoehe = 0;
    QRect fehler, hotkey, loeschen, setzwert, setzen, nullen, referenz, panel;
    QSize umbenennen;
    std::array<QRect, Achsanzahl> buchstabe;
    std::array<QRect, Achsanzahl> paintBox;
    std::array<int, Achsanzahl> ziffergroesse{};
    int befehlsgroesse = 0;
    int nummerngroesse = 0;
    int statusgroesse = 0;
};

// The sample the digit size is fitted to while a channel shows an error: the widest error text.
// The longest error text, in German; each translation names its own longest.
inline constexpr const char* fehlermusterQuelle =
    QT_TRANSLATE_NOOP("Hauptfensterlayout", "  Geschwindigkeitsfehler! ");
inline const QString fehlermuster = QString::fromUtf8(fehlermusterQuelle);
QString fehlermusterUebersetzt();
inline const QString ziffernmuster = QStringLiteral("-8888,888");

// Lays the main window out anew for its client size and fits the font sizes.
Hauptfensterlayout FormResize(const Layouteingaben& e, TextMeasure& messung);

} // namespace drehen
