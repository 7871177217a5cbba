#include "readout/hauptfenster_layout.h"

#include "common/numbers.h"

#include <QCoreApplication>
#include <algorithm>

namespace drehen {

namespace {

int skaliert(int wert, double faktor) {
    return roundHalfEven(wert * faktor);
}

int unten(const QRect& r) {
    return r.top() + r.height();
}
int rechts(const QRect& r) {
    return r.left() + r.width();
}

struct Faktoren {
    double x;
    double y;
};

void rechteSpalte(const Layouteingaben& e, Faktoren f, Hauptfensterlayout& l) {
    const Entwurfsmasse& m = e.entwurf;
    const int cw = e.client.width();
    const int hoehe = skaliert(m.labelT.height(), f.y);
    const int updownBreite = skaliert(m.upDownBreite, f.x);
    const int nummerBreite = skaliert(m.werkzeugNrBreite, f.x);
    const int labelBreite = skaliert(m.labelT.width(), f.x);
    const int memoBreite = skaliert(m.memTool.width(), f.x);
    const int memoHoehe = skaliert(m.memTool.height(), f.y);
    const int updownLinks = cw - updownBreite - 10;
    const int nummerLinks = updownLinks - nummerBreite;
    const int memoLinks = cw - memoBreite - 10;

    int oben = e.orte.nummernOben[0];
    for (std::size_t i = 0; i < 2; ++i) {
        l.updown[i] = {updownLinks, oben, updownBreite, hoehe};
        l.nummer[i] = {nummerLinks, oben, nummerBreite, hoehe};
        l.label[i] = {nummerLinks - labelBreite, oben, labelBreite, hoehe};
        l.datei[i] = {memoLinks, unten(l.updown[i]) + 5, 152, e.orte.dateiHoehe[i]};
        l.memo[i] = {memoLinks, unten(l.datei[i]) + 5, memoBreite, memoHoehe};
        oben = unten(l.memo[i]) + 20;
    }
}

void achspanels(const Layouteingaben& e, Faktoren f, Hauptfensterlayout& l) {
    const int breite = l.memo[0].left() - 10;
    l.statusleisteHoehe = skaliert(e.entwurf.statusleisteHoehe, f.y);
    const int p = roundHalfEven((e.client.height() - l.statusleisteHoehe) / 3.0) - 10;
    for (int a = 0; a < Achsanzahl; ++a) {
        l.anzeige[static_cast<std::size_t>(a)] = {0, a * (p + 5), breite, p};
    }
}

void befehlszeile(const Layouteingaben& e, Faktoren f, Hauptfensterlayout& l) {
    const Entwurfsmasse& m = e.entwurf;
    const QRect& anzeige = l.anzeige[0];
    const int fehlerOben = anzeige.height() - e.orte.fehlerHoehe - 5;
    l.fehler = {9, fehlerOben, anzeige.width() - 20, e.orte.fehlerHoehe};
    const int hoehe = skaliert(m.buttonX.height(), f.y);
    const int oben = fehlerOben - hoehe - 5;
    l.hotkey = {e.orte.hotkeyLinks, oben, skaliert(m.buttonX.width(), f.x), hoehe};
    const int loeschenBreite = skaliert(m.loeschenBreite, f.x);
    l.loeschen = {roundHalfEven(rechts(l.hotkey) + 10 * f.x), oben, loeschenBreite, hoehe};
    const int referenzBreite = skaliert(m.referenzBreite, f.x);
    l.referenz = {anzeige.width() - referenzBreite - 10, oben, referenzBreite, hoehe};
    const int nullenBreite = skaliert(m.nullenBreite, f.x);
    l.nullen = {roundHalfEven(l.referenz.left() - nullenBreite - 10 * f.x), oben, nullenBreite,
                hoehe};
    const int setzenBreite = skaliert(m.setzenBreite, f.x);
    l.setzen = {roundHalfEven(l.nullen.left() - setzenBreite - 10 * f.x), oben, setzenBreite,
                hoehe};
    const int setzwertLinks = roundHalfEven(rechts(l.loeschen) + 10 * f.x);
    l.setzwert = {setzwertLinks, oben, roundHalfEven(l.setzen.left() - setzwertLinks - 10 * f.x),
                  hoehe};
    l.panel = {8, e.orte.panelOben, l.fehler.width(), oben - e.orte.panelOben - 5};
    l.umbenennen = {roundHalfEven(m.umbenennenBreite * f.x + 10 * f.x), l.panel.height() - 10};
}

// Touch: CE and Nullen over Setzen and Ref, in a block at the row's right end, the digits left
// of it; the error strip thin at the bottom. Setzen opens the number pad.
void befehlsblock(const Layouteingaben& e, Hauptfensterlayout& l) {
    constexpr int abstand = 5;
    constexpr int streifen = 8;
    const QRect& anzeige = l.anzeige[0];
    const int h = e.touchhoehe;
    const int breite = 2 * h;
    const int fehlerOben = anzeige.height() - streifen - abstand;
    l.fehler = {9, fehlerOben, anzeige.width() - 20, streifen};
    const int links = anzeige.width() - 2 * breite - abstand - 10;
    const int oben = std::max(e.orte.panelOben, fehlerOben - 2 * h - 2 * abstand);
    l.loeschen = {links, oben, breite, h};
    l.nullen = {links + breite + abstand, oben, breite, h};
    l.setzen = {links, oben + h + abstand, breite, h};
    l.referenz = {links + breite + abstand, oben + h + abstand, breite, h};
    l.hotkey = {};
    l.setzwert = {};
    l.panel = {8, e.orte.panelOben, links - 8 - abstand, fehlerOben - abstand - e.orte.panelOben};
    l.umbenennen = {roundHalfEven(e.entwurf.umbenennenBreite), l.panel.height() - 10};
}

void ziffern(const Layouteingaben& e, TextMeasure& messung, Hauptfensterlayout& l) {
    const Schrift& schrift = e.schriften.ziffern;
    const int hoehenGroesse = hoehePassen(messung, schrift, l.panel.height());
    for (std::size_t a = 0; a < Achsanzahl; ++a) {
        const QString muster = e.fehler[a] ? fehlermusterUebersetzt() : ziffernmuster;
        l.ziffergroesse[a] =
            breitePassen(messung, muster, schrift, hoehenGroesse, e.buchstabeBreiteX + 60,
                         l.panel.width(), kleinsteSchrift);
    }
    // The axis letters size themselves to their text, then the paint boxes take the rest.
    const int paintHoehe = l.panel.height() - 3;
    for (std::size_t a = 0; a < Achsanzahl; ++a) {
        const int s = l.ziffergroesse[a];
        const int breite = messung.Textbreite(e.achsnamen[a], schrift, s);
        l.buchstabe[a] = {15, 1, breite, messung.MusterTexthoehe(schrift, s)};
        l.paintBox[a] = {breite + 15, 0, l.panel.width() - breite - 20, paintHoehe};
    }
}

int zeilenschrift(TextMeasure& messung, const Schrift& schrift, int hoehe) {
    return hoehePassen(messung, schrift, hoehe);
}

} // namespace

QString fehlermusterUebersetzt() {
    return QCoreApplication::translate("Hauptfensterlayout", fehlermusterQuelle);
}

Hauptfensterlayout FormResize(const Layouteingaben& e, TextMeasure& messung) {
    const Faktoren f{e.client.width() / double(e.entwurf.client.width()),
                     e.client.height() / double(e.entwurf.client.height())};
    Hauptfensterlayout l;
    rechteSpalte(e, f, l);
    achspanels(e, f, l);
    if (e.touchhoehe > 0) {
        befehlsblock(e, l);
        for (std::size_t i = 0; i < 2; ++i) {
            // The number box takes the arrows' place; a tap on it opens the pad.
            l.nummer[i].setWidth(l.nummer[i].width() + l.updown[i].width());
            l.nummer[i].setHeight(std::max(l.nummer[i].height(), e.touchhoehe));
            l.label[i].setHeight(l.nummer[i].height());
            l.updown[i] = {};
        }
    } else {
        befehlszeile(e, f, l);
    }
    ziffern(e, messung, l);
    const Layoutschriften& s = e.schriften;
    l.befehlsgroesse = std::max(
        grundschrift,
        breitePassen(messung, QCoreApplication::translate("Hauptfensterlayout", " Ref anfahren "),
                     s.befehle, zeilenschrift(messung, s.befehle, l.referenz.height()), 0,
                     l.referenz.width(), grundschrift));
    l.nummerngroesse =
        std::max(grundschrift, breitePassen(messung, QStringLiteral("10"), s.nummern,
                                            zeilenschrift(messung, s.nummern, l.nummer[0].height()),
                                            0, l.nummer[0].width(), grundschrift));
    l.statusgroesse = zeilenschrift(messung, s.status, l.statusleisteHoehe);
    return l;
}

} // namespace drehen
