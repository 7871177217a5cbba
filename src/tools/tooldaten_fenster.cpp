#include "tools/tooldaten_fenster.h"

namespace drehen {

TTooldaten::TTooldaten(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TTooldaten"));
    setWindowTitle(QStringLiteral("Tooldaten"));
    resize(778, 521);
}

} // namespace drehen
