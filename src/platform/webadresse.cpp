#include "platform/webadresse.h"

#include <QDesktopServices>
#include <QUrl>

namespace drehen {

void webadresseOeffnen(const QUrl& adresse) {
    QDesktopServices::openUrl(adresse);
}

} // namespace drehen
