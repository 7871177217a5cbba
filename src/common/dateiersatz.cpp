#include "common/dateiersatz.h"

#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>
#include <unistd.h>

namespace drehen {

namespace {

// A user who runs the program with sudo (for the serial port) must find their files still
// theirs afterwards, or their next save fails. Only root can give a file away; the rename
// then puts the temporary file, owner and all, in the old one's place.
void besitzBehalten(const QSaveFile& neu, const QString& pfad) {
    if (::geteuid() != 0) {
        return;
    }
    struct stat alt {};
    struct stat jetzt {};
    // stat, not lstat: a link is written through to its target, whose owner counts.
    if (::stat(QFile::encodeName(pfad).constData(), &alt) != 0 || neu.handle() < 0 ||
        ::fstat(neu.handle(), &jetzt) != 0) {
        return; // a new file, or nothing to compare with
    }
    if (jetzt.st_uid == alt.st_uid && jetzt.st_gid == alt.st_gid) {
        return;
    }
    if (::fchown(neu.handle(), alt.st_uid, alt.st_gid) != 0) {
        // Where the file system cannot (some network or FAT mounts) the save still goes ahead:
        // losing the content would be worse than losing the owner.
    }
}

} // namespace

bool dateiErsetzenMit(const QString& pfad, const std::function<bool(QIODevice& ziel)>& schreiben) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) {
        return false;
    }
    besitzBehalten(datei, pfad);
    // Qt 6.4's commit() renames the temporary file even when flushing its buffer failed (full
    // disk, file size limit), which would leave a cut-short file; so the flush is checked here.
    if (!schreiben(datei) || !datei.flush()) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}

} // namespace drehen
