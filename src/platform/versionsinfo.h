#pragma once

#include <QString>

namespace drehen {

// One text entry of another file's version record, or an empty text when the file, its record
// or the entry is missing. The record is an ELF note "VERSIONINFO" (type 1) whose content is
// name and value pairs, each text ended by a zero byte. The file is only read, never loaded.
// Entry names compare without regard to case.
QString VersionsinfoLesen(const QString& datei, const QString& eintrag);

// One entry of the program's own version record, compiled in; empty when there is no such entry.
QString eigeneVersionsinfo(const QString& eintrag);

} // namespace drehen
