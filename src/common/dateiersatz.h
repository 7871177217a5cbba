#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace drehen {

// Replaces the file by what `schreiben` writes, through a temporary file and a rename: a failed
// save (`schreiben` false, a failed write) leaves an existing file whole and no half-written one
// behind. When root saves, an existing file keeps its owner and group, and a new one takes its
// folder's.
[[nodiscard]] bool dateiErsetzenMit(const QString& pfad,
                                    const std::function<bool(QIODevice& ziel)>& schreiben);

// When root made `pfad` (a folder, say) inside `vorbild`, gives it `vorbild`'s owner and group.
void besitzUebernehmen(const QString& pfad, const QString& vorbild);

} // namespace drehen
