#pragma once

class QUrl;

namespace drehen {

// Opens a web address with the desktop's default handler; a failure is not reported.
void webadresseOeffnen(const QUrl& adresse);

} // namespace drehen
