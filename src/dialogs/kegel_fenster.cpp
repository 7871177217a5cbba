#include "dialogs/kegel_fenster.h"

namespace drehen {

TKegel::TKegel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TKegel"));
    setWindowTitle(QStringLiteral("Kegelberechnen "));
    resize(640, 480);
}

} // namespace drehen
