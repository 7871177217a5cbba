#pragma once

#include <QByteArray>
#include <QString>

namespace drehen {

// Windows-1252, the code page of the German systems whose files we read and write.
QString fromCp1252(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become "?".
QByteArray toCp1252(const QString& text);

} // namespace drehen
