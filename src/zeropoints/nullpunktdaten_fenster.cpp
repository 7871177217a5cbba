#include "zeropoints/nullpunktdaten_fenster.h"

namespace drehen {

TNullpunktdaten::TNullpunktdaten(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TNullpunktdaten"));
    setWindowTitle(QStringLiteral("Nullpunktdaten"));
    resize(778, 536);
}

} // namespace drehen
