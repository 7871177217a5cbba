#include "platform/serial_ports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace drehen {

namespace {

struct Geraetebereich {
    int ersteNummer;
    const char* praefix;
};

constexpr int geraeteJeBereich = 32;
constexpr std::array<Geraetebereich, 3> bereiche{{
    {1, "/dev/ttyS"},
    {33, "/dev/ttyUSB"},
    {65, "/dev/ttyACM"},
}};

QString dosdevicesLink(const QString& programmverzeichnis, int nummer) {
    return QDir(programmverzeichnis).filePath(QStringLiteral("dosdevices/com%1").arg(nummer));
}

} // namespace

QString comGeraetepfad(const QString& programmverzeichnis, int nummer) {
    const QString link = dosdevicesLink(programmverzeichnis, nummer);
    if (QFileInfo(link).isSymLink() || QFileInfo::exists(link)) {
        return link;
    }
    for (const auto& b : bereiche) {
        if (nummer >= b.ersteNummer && nummer < b.ersteNummer + geraeteJeBereich) {
            return QString::fromLatin1(b.praefix) + QString::number(nummer - b.ersteNummer);
        }
    }
    return {};
}

bool portBrauchbar(const QString& geraetepfad) {
    if (geraetepfad.isEmpty()) {
        return false;
    }
    // Non-blocking, so a modem line without carrier cannot hold up the scan.
    const int fd = ::open(QFile::encodeName(geraetepfad).constData(),
                          O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    termios einstellungen{};
    const bool ok = ::tcgetattr(fd, &einstellungen) == 0;
    ::close(fd);
    return ok;
}

QStringList portsSuchen(const QString& programmverzeichnis) {
    QStringList gefunden;
    for (int n = 1; n <= hoechsterComPort; ++n) {
        const QString name = QStringLiteral("COM%1").arg(n);
        if (portBrauchbar(comGeraetepfad(programmverzeichnis, n)) && !gefunden.contains(name)) {
            gefunden.append(name);
        }
    }
    return gefunden;
}

} // namespace drehen
