#include "common/dateiersatz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace drehen {

namespace {

// As the kernel's own limit for a path.
constexpr int maxLinks = 40;
constexpr int tempVersuche = 100;
constexpr qsizetype tempStammLaenge = 200; // room for the suffix within NAME_MAX

class Deskriptor {
public:
    explicit Deskriptor(int fd = -1) : fd_(fd) {}
    Deskriptor(Deskriptor&& d) noexcept : fd_(std::exchange(d.fd_, -1)) {}
    Deskriptor& operator=(Deskriptor&& d) noexcept {
        std::swap(fd_, d.fd_);
        return *this;
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    ~Deskriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int fd() const { return fd_; }
    bool offen() const { return fd_ >= 0; }

private:
    int fd_;
};

Dateiart artAus(mode_t modus) {
    if (S_ISREG(modus)) {
        return Dateiart::Datei;
    }
    if (S_ISDIR(modus)) {
        return Dateiart::Ordner;
    }
    if (S_ISFIFO(modus)) {
        return Dateiart::Fifo;
    }
    if (S_ISCHR(modus) || S_ISBLK(modus)) {
        return Dateiart::Geraet;
    }
    if (S_ISSOCK(modus)) {
        return Dateiart::Socket;
    }
    return Dateiart::Sonstige;
}

bool alsRoot() {
    return ::geteuid() == 0;
}

// For calls whose failure changes nothing of what follows.
void nurVersuchen(int /*ergebnis*/) {}

// A path cut at its last "/": the folder as named and the name in it.
struct Ort {
    QByteArray ordner;
    QByteArray name;
};

Ort teilen(const QByteArray& pfad) {
    const qsizetype schnitt = pfad.lastIndexOf('/');
    if (schnitt < 0) {
        return {QByteArrayLiteral("."), pfad};
    }
    return {schnitt == 0 ? QByteArrayLiteral("/") : pfad.left(schnitt), pfad.mid(schnitt + 1)};
}

Deskriptor ordnerOeffnen(int basis, const QByteArray& ordner) {
    return Deskriptor(::openat(basis, ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Whose files these are: the owner of the folder the caller names, or of the link that names it,
// since a link is its owner's word for where the files go.
uid_t auftraggeberVon(const QByteArray& ordner, int ordnerFd) {
    struct stat st {};
    if (::lstat(ordner.constData(), &st) == 0 || ::fstat(ordnerFd, &st) == 0) {
        return st.st_uid;
    }
    return 0;
}

// Where a save really lands, after following every link of the name: the folder, held open so
// that nothing swapped in afterwards can move the save elsewhere, and the name in it.
struct Ziel {
    Deskriptor ordner;
    QByteArray name;
    std::optional<struct stat> vorhanden; // the regular file that stands there now
    uid_t auftraggeber = 0;
};

struct Zielsuche {
    std::optional<Ziel> ziel;
    Dateiart art = Dateiart::Datei; // what stands there instead of a regular file
};

Zielsuche zielFinden(const QByteArray& pfad) {
    Ort ort = teilen(pfad);
    Ziel z;
    z.ordner = ordnerOeffnen(AT_FDCWD, ort.ordner);
    if (!z.ordner.offen() || ort.name.isEmpty()) {
        return {};
    }
    z.auftraggeber = auftraggeberVon(ort.ordner, z.ordner.fd());
    for (int sprung = 0;; ++sprung) {
        struct stat st {};
        if (::fstatat(z.ordner.fd(), ort.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return {};
            }
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (!S_ISREG(st.st_mode)) {
                return {std::nullopt, artAus(st.st_mode)};
            }
            z.vorhanden = st;
            break;
        }
        QByteArray verweis(PATH_MAX, Qt::Uninitialized);
        const ssize_t laenge = ::readlinkat(z.ordner.fd(), ort.name.constData(), verweis.data(),
                                            static_cast<std::size_t>(verweis.size()));
        if (sprung >= maxLinks || laenge <= 0 || laenge >= verweis.size()) {
            return {};
        }
        verweis.truncate(laenge);
        const bool imSelbenOrdner = !verweis.contains('/');
        ort = teilen(verweis);
        if (!imSelbenOrdner) {
            z.ordner = ordnerOeffnen(z.ordner.fd(), ort.ordner);
        }
        if (!z.ordner.offen() || ort.name.isEmpty()) {
            return {};
        }
    }
    z.name = ort.name;
    return {std::move(z), Dateiart::Datei};
}

QByteArray tempName(const QByteArray& name) {
    return '.' + name.left(tempStammLaenge) + '.' +
           QByteArray::number(QRandomGenerator::system()->generate(), 16) + ".tmp";
}

// An existing file is replaced by one that only its owner may read until it has the old mode; a
// new one is made as any new file (the umask applies).
Deskriptor tempAnlegen(const Ziel& z, QByteArray& name) {
    const mode_t modus = z.vorhanden ? 0600 : 0666;
    for (int versuch = 0; versuch < tempVersuche; ++versuch) {
        name = tempName(z.name);
        Deskriptor fd(::openat(z.ordner.fd(), name.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modus));
        if (fd.offen() || errno != EEXIST) {
            return fd;
        }
    }
    return Deskriptor();
}

// Failures leave the file root's: losing the content would be worse than losing the owner, and
// some file systems (network, FAT) cannot change it at all.
void besitzSetzen(const Ziel& z, int fd) {
    if (z.vorhanden) {
        const struct stat& alt = *z.vorhanden;
        if (alsRoot() || alt.st_gid != ::getegid()) {
            nurVersuchen(::fchown(fd, alsRoot() ? alt.st_uid : static_cast<uid_t>(-1), alt.st_gid));
        }
        nurVersuchen(::fchmod(fd, alt.st_mode & 07777));
        return;
    }
    struct stat ordner {};
    if (alsRoot() && ::fstat(z.ordner.fd(), &ordner) == 0 && ordner.st_uid != 0 &&
        ordner.st_uid == z.auftraggeber) {
        nurVersuchen(::fchown(fd, ordner.st_uid, ordner.st_gid));
    }
}

bool schreibenUndSichern(int fd, const std::function<bool(QIODevice& ziel)>& schreiben) {
    QFile datei;
    if (!datei.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        return false;
    }
    const bool geschrieben = schreiben(datei) && datei.flush();
    datei.close();
    return geschrieben && ::fsync(fd) == 0;
}

bool gesamtLesen(int fd, qsizetype hoechstens, QByteArray& inhalt) {
    constexpr qsizetype block = 64 * 1024;
    for (;;) {
        const qsizetype rest = hoechstens < 0 ? block : std::min(block, hoechstens - inhalt.size());
        if (rest <= 0) {
            return true;
        }
        const qsizetype alt = inhalt.size();
        inhalt.resize(alt + rest);
        const ssize_t n = ::read(fd, inhalt.data() + alt, static_cast<std::size_t>(rest));
        if (n < 0 && errno == EINTR) {
            inhalt.resize(alt);
            continue;
        }
        inhalt.resize(alt + std::max<qsizetype>(n, 0));
        if (n <= 0) {
            return n == 0;
        }
    }
}

QString artText(Dateiart art) {
    switch (art) {
    case Dateiart::Ordner:
        return QCoreApplication::translate("Dateien", "ein Ordner");
    case Dateiart::Fifo:
        return QCoreApplication::translate("Dateien", "eine benannte Pipe (FIFO)");
    case Dateiart::Geraet:
        return QCoreApplication::translate("Dateien", "ein Gerät");
    case Dateiart::Socket:
        return QCoreApplication::translate("Dateien", "ein Socket");
    case Dateiart::Fehlt:
    case Dateiart::Datei:
    case Dateiart::Sonstige:
        break;
    }
    return QCoreApplication::translate("Dateien", "keine Datei");
}

} // namespace

Dateiart dateiartVon(const QString& pfad) {
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0) {
        return Dateiart::Fehlt;
    }
    return artAus(st.st_mode);
}

QString keineDateiMeldung(const QString& pfad, Dateiart art) {
    return QCoreApplication::translate("Dateien",
                                       "\"%1\" ist keine gewöhnliche Datei, sondern %2. Das "
                                       "Programm liest und schreibt dort nichts.")
        .arg(QDir::toNativeSeparators(pfad), artText(art));
}

Dateifehler Dateilesung::fehler(const QString& pfad) const {
    switch (stand) {
    case Stand::Gelesen:
        return std::nullopt;
    case Stand::KeineDatei:
        return keineDateiMeldung(pfad, art);
    case Stand::Fehlt:
        return oeffnenFehler(pfad);
    case Stand::Unlesbar:
        break;
    }
    return oeffnenFehlgeschlagen ? oeffnenFehler(pfad) : lesenFehler(pfad);
}

Dateilesung dateiLesen(const QString& pfad, qsizetype hoechstens) {
    const QByteArray name = QFile::encodeName(pfad);
    Dateilesung l;
    // Looked at before it is opened: opening a device can already do something (a serial port
    // raises its lines). The descriptor is checked again, since the name may change meanwhile.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        l.stand = errno == ENOENT ? Dateilesung::Stand::Fehlt : Dateilesung::Stand::Unlesbar;
        l.oeffnenFehlgeschlagen = true;
        return l;
    }
    const Deskriptor fd(S_ISREG(st.st_mode)
                            ? ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                            : -1);
    if (fd.offen() && ::fstat(fd.fd(), &st) != 0) {
        l.stand = Dateilesung::Stand::Unlesbar;
        return l;
    }
    if (!S_ISREG(st.st_mode)) {
        l.stand = Dateilesung::Stand::KeineDatei;
        l.art = artAus(st.st_mode);
        return l;
    }
    if (!fd.offen()) {
        l.stand = Dateilesung::Stand::Unlesbar;
        l.oeffnenFehlgeschlagen = true;
        return l;
    }
    l.stand = gesamtLesen(fd.fd(), hoechstens, l.inhalt) ? Dateilesung::Stand::Gelesen
                                                         : Dateilesung::Stand::Unlesbar;
    return l;
}

Dateifehler dateiErsetzenMit(const QString& pfad,
                             const std::function<bool(QIODevice& ziel)>& schreiben) {
    Zielsuche suche = zielFinden(QFile::encodeName(pfad));
    if (!suche.ziel) {
        return suche.art == Dateiart::Datei ? schreibenFehler(pfad)
                                            : keineDateiMeldung(pfad, suche.art);
    }
    const Ziel& z = *suche.ziel;
    QByteArray temp;
    const Deskriptor fd = tempAnlegen(z, temp);
    if (!fd.offen()) {
        return schreibenFehler(pfad);
    }
    besitzSetzen(z, fd.fd());
    if (!schreibenUndSichern(fd.fd(), schreiben) ||
        ::renameat(z.ordner.fd(), temp.constData(), z.ordner.fd(), z.name.constData()) != 0) {
        ::unlinkat(z.ordner.fd(), temp.constData(), 0);
        return schreibenFehler(pfad);
    }
    return std::nullopt;
}

bool privatenOrdnerAnlegen(const QString& ordner, const NachAnlegen& nachAnlegen) {
    const QString absolut = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
    Deskriptor fd(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    QString bisher;
    std::optional<uid_t> auftraggeber;
    for (const QString& teil : absolut.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QByteArray name = QFile::encodeName(teil);
        const QString oben = bisher.isEmpty() ? QStringLiteral("/") : bisher;
        bisher += QLatin1Char('/') + teil;
        if (!fd.offen()) {
            return false;
        }
        // A folder that exists is entered wherever its links lead.
        if (Deskriptor da = ordnerOeffnen(fd.fd(), name); da.offen()) {
            fd = std::move(da);
            continue;
        }
        if (errno != ENOENT) {
            return false;
        }
        if (!auftraggeber) {
            auftraggeber = auftraggeberVon(QFile::encodeName(oben), fd.fd());
        }
        if (::mkdirat(fd.fd(), name.constData(), 0700) != 0) {
            if (errno != EEXIST) {
                return false;
            }
            fd = ordnerOeffnen(fd.fd(), name); // another program made it meanwhile
            continue;
        }
        if (nachAnlegen) {
            nachAnlegen(bisher);
        }
        // The folder just made, and not what may have been put in its place since.
        Deskriptor neu(
            ::openat(fd.fd(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        struct stat drueber {};
        if (!neu.offen() || ::fstat(neu.fd(), &st) != 0 || st.st_uid != ::geteuid() ||
            ::fstat(fd.fd(), &drueber) != 0 || ::fchmod(neu.fd(), 0700) != 0) {
            return false;
        }
        if (alsRoot() && drueber.st_uid != 0 && drueber.st_uid == *auftraggeber) {
            nurVersuchen(::fchown(neu.fd(), drueber.st_uid, drueber.st_gid));
        }
        fd = std::move(neu);
    }
    return fd.offen();
}

} // namespace drehen
