#include "platform/serial_ports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace drehen {

namespace {

struct Geraetebereich {
    int ersteNummer;
    const char* praefix;
};

constexpr int geraeteJeBereich = 32;
constexpr std::array<Geraetebereich, 4> bereiche{{
    {1, "/dev/ttyS"},
    {33, "/dev/ttyUSB"},
    {65, "/dev/ttyACM"},
    {97, "/dev/rfcomm"}, // Bluetooth serial, once bound with "rfcomm bind"
}};

const QString trenner = QStringLiteral(" – ");

QString dosdevicesLink(const QString& programmverzeichnis, int nummer) {
    return QDir(programmverzeichnis).filePath(QStringLiteral("dosdevices/com%1").arg(nummer));
}

// Non-blocking, so a modem line without carrier cannot hold up the scan. -1 with errno set.
int portOeffnen(const QString& geraetepfad) {
    return ::open(QFile::encodeName(geraetepfad).constData(),
                  O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

bool zugriffVerweigert(int fehler) {
    return fehler == EACCES || fehler == EPERM;
}

// A /dev/ttyS node exists for every possible UART; the kernel says which have one behind them.
bool uartFehlt(const QString& geraetepfad) {
    static const QRegularExpression seriell(QStringLiteral("^/dev/(ttyS\\d+)$"));
    const QRegularExpressionMatch m = seriell.match(geraetepfad);
    if (!m.hasMatch()) {
        return false;
    }
    QFile typ(QStringLiteral("/sys/class/tty/%1/type").arg(m.captured(1)));
    return typ.open(QIODevice::ReadOnly) && typ.readAll().trimmed() == "0";
}

// Opening a bound Bluetooth serial port calls the adapter, which may then drop another client;
// its node exists only while it is bound, so being there is enough.
bool bluetoothSeriell(const QString& geraetepfad) {
    return QFileInfo(geraetepfad).canonicalFilePath().startsWith(QStringLiteral("/dev/rfcomm"));
}

QString gruppenname(gid_t gid) {
    if (const group* g = ::getgrgid(gid)) {
        return QString::fromLocal8Bit(g->gr_name);
    }
    return QString::number(gid);
}

// In the group database, though maybe not yet in this session.
bool eingetragenesMitglied(gid_t gid) {
    const passwd* pw = ::getpwuid(::geteuid());
    if (pw == nullptr) {
        return false;
    }
    int anzahl = 64;
    std::vector<gid_t> gruppen(static_cast<std::size_t>(anzahl));
    if (::getgrouplist(pw->pw_name, pw->pw_gid, gruppen.data(), &anzahl) < 0) {
        gruppen.resize(static_cast<std::size_t>(anzahl));
        if (::getgrouplist(pw->pw_name, pw->pw_gid, gruppen.data(), &anzahl) < 0) {
            return false;
        }
    }
    gruppen.resize(static_cast<std::size_t>(anzahl));
    return std::find(gruppen.begin(), gruppen.end(), gid) != gruppen.end();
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
    const int fd = portOeffnen(geraetepfad);
    if (fd < 0) {
        return false;
    }
    termios einstellungen{};
    const bool ok = ::tcgetattr(fd, &einstellungen) == 0;
    ::close(fd);
    return ok;
}

bool portVorhanden(const QString& geraetepfad) {
    if (geraetepfad.isEmpty()) {
        return false;
    }
    struct stat info {};
    if (::stat(QFile::encodeName(geraetepfad).constData(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        return false;
    }
    if (bluetoothSeriell(geraetepfad)) {
        return true;
    }
    const int fd = portOeffnen(geraetepfad);
    if (fd < 0) {
        return zugriffVerweigert(errno) && !uartFehlt(geraetepfad);
    }
    termios einstellungen{};
    const bool ok = ::tcgetattr(fd, &einstellungen) == 0;
    ::close(fd);
    return ok;
}

QString porteintrag(int nummer, const QString& geraetepfad) {
    return QStringLiteral("COM%1").arg(nummer) + trenner + geraetepfad;
}

int portnummer(const QString& eintrag) {
    static const QRegularExpression nummer(QStringLiteral("^COM(\\d+)"));
    const QRegularExpressionMatch m = nummer.match(eintrag);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString portgeraet(const QString& eintrag) {
    const qsizetype stelle = eintrag.indexOf(trenner);
    return stelle < 0 ? QString() : eintrag.mid(stelle + trenner.size());
}

QStringList portsSuchen(const QString& programmverzeichnis) {
    QStringList gefunden;
    for (int n = 1; n <= hoechsterComPort; ++n) {
        const QString pfad = comGeraetepfad(programmverzeichnis, n);
        if (!portVorhanden(pfad)) {
            continue;
        }
        // A link beside the program is shown as the device it leads to.
        const QFileInfo info(pfad);
        const QString geraet = info.isSymLink() ? info.canonicalFilePath() : pfad;
        gefunden.append(porteintrag(n, geraet));
    }
    return gefunden;
}

QString portzugriffMeldung(const QString& eintrag) {
    const QString geraet = portgeraet(eintrag);
    if (geraet.isEmpty()) {
        return {};
    }
    // Asked without opening: opening a serial line raises its control lines.
    if (::access(QFile::encodeName(geraet).constData(), R_OK | W_OK) == 0 ||
        !zugriffVerweigert(errno)) {
        return {};
    }
    struct stat info {};
    if (::stat(QFile::encodeName(geraet).constData(), &info) != 0) {
        return {};
    }
    const QString gruppe = gruppenname(info.st_gid);
    const QString kopf =
        QCoreApplication::translate(
            "Portzugriff", "Die Schnittstelle COM%1 (%2) darf von Ihnen nicht geöffnet werden.\r")
            .arg(QString::number(portnummer(eintrag)), geraet);
    constexpr mode_t gruppeLiestUndSchreibt = S_IRGRP | S_IWGRP;
    if (info.st_gid == 0 || (info.st_mode & gruppeLiestUndSchreibt) != gruppeLiestUndSchreibt) {
        return kopf + QCoreApplication::translate(
                          "Portzugriff", "Das Gerät gehört der Gruppe „%1“, die es nicht öffnen "
                                         "darf. Bitte lassen Sie den Zugriff vom Systemverwalter "
                                         "freigeben.")
                          .arg(gruppe);
    }
    if (eingetragenesMitglied(info.st_gid)) {
        return kopf + QCoreApplication::translate(
                          "Portzugriff",
                          "Das Gerät gehört der Gruppe „%1“. Sie sind in dieser Gruppe "
                          "eingetragen, aber erst nach einer neuen Anmeldung gilt das: "
                          "Bitte melden Sie sich einmal ab und wieder an.")
                          .arg(gruppe);
    }
    return kopf + QCoreApplication::translate(
                      "Portzugriff", "Das Gerät gehört der Gruppe „%1“, in der Sie nicht Mitglied "
                                     "sind.\r\rTreten Sie der Gruppe bei, im Terminal mit:\r"
                                     "    sudo usermod -aG %1 $USER\r"
                                     "und melden Sie sich danach einmal ab und wieder an.")
                      .arg(gruppe);
}

} // namespace drehen
