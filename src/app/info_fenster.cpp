#include "app/info_fenster.h"

namespace drehen {

TInfo::TInfo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TInfo"));
    setWindowTitle(QStringLiteral("Info"));
    resize(783, 307);
}

} // namespace drehen
