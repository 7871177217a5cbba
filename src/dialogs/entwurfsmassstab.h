#pragma once

#include "dialogs/parameter_dialog.h"

#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace drehen {

// Design pixels on this screen: a window that scales itself once at creation takes every
// position, size and font through here.
class Entwurfsmassstab {
public:
    explicit Entwurfsmassstab(double faktor) : faktor_(faktor) {}

    static Entwurfsmassstab fuerBildschirm() {
        const QScreen* bildschirm = QGuiApplication::primaryScreen();
        return Entwurfsmassstab(
            bildschirm != nullptr ? skalierungsfaktor(bildschirm->geometry().size()) : 1.0);
    }

    double faktor() const { return faktor_; }
    int px(int entwurf) const { return static_cast<int>(std::lround(entwurf * faktor_)); }
    QRect ort(int links, int oben, int breite, int hoehe) const {
        return {px(links), px(oben), px(breite), px(hoehe)};
    }
    QRect ort(QRect entwurf) const {
        return ort(entwurf.x(), entwurf.y(), entwurf.width(), entwurf.height());
    }
    QFont arial(int pixel) const {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(std::max(1, px(pixel)));
        f.setBold(true);
        return f;
    }

private:
    double faktor_ = 1.0;
};

} // namespace drehen
