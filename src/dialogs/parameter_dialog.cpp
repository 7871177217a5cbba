#include "dialogs/parameter_dialog.h"

namespace drehen {

TReferenzpunktverschiebungform::TReferenzpunktverschiebungform(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TReferenzpunktverschiebungform"));
    setWindowTitle(QStringLiteral("Referenzpunktverschiebung"));
    resize(778, 506);
}

} // namespace drehen
