#include "common/dateiersatz.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>
#include <unistd.h>

namespace drehen {

namespace {

// A user who runs the program with sudo (for the serial port) must find their files still
// theirs afterwards, or their next save fails. Only root can give a file away.
bool alsRoot() {
    return ::geteuid() == 0;
}

// stat, not lstat: a link is written through to its target, whose owner counts.
bool besitzerLesen(const QString& pfad, struct stat& st) {
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0;
}

// The rename puts the temporary file, owner and all, in the old one's place.
void besitzBehalten(const QSaveFile& neu, const QString& pfad) {
    struct stat vorbild {};
    struct stat jetzt {};
    const bool vorhanden = besitzerLesen(pfad, vorbild);
    if ((!vorhanden && !besitzerLesen(QFileInfo(pfad).absolutePath(), vorbild)) ||
        neu.handle() < 0 || ::fstat(neu.handle(), &jetzt) != 0) {
        return;
    }
    if (jetzt.st_uid == vorbild.st_uid && jetzt.st_gid == vorbild.st_gid) {
        return;
    }
    if (::fchown(neu.handle(), vorbild.st_uid, vorbild.st_gid) != 0) {
        // Where the file system cannot (some network or FAT mounts) the save still goes ahead:
        // losing the content would be worse than losing the owner.
    }
}

} // namespace

void besitzUebernehmen(const QString& pfad, const QString& vorbild) {
    struct stat st {};
    if (!alsRoot() || !besitzerLesen(vorbild, st)) {
        return;
    }
    if (::chown(QFile::encodeName(pfad).constData(), st.st_uid, st.st_gid) != 0) {
        // As above: what was made stays usable by root at least.
    }
}

bool dateiErsetzenMit(const QString& pfad, const std::function<bool(QIODevice& ziel)>& schreiben) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (alsRoot()) {
        besitzBehalten(datei, pfad);
    }
    // Qt 6.4's commit() renames the temporary file even when flushing its buffer failed (full
    // disk, file size limit), which would leave a cut-short file; so the flush is checked here.
    if (!schreiben(datei) || !datei.flush()) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}

} // namespace drehen
