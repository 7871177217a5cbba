#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace drehen {

// Replaces the file by what `schreiben` writes, through a temporary file and a rename: a failed
// save (`schreiben` false, a failed write) leaves an existing file whole and no half-written one
// behind. An existing file keeps its owner and group, also when root saves it.
[[nodiscard]] bool dateiErsetzenMit(const QString& pfad,
                                    const std::function<bool(QIODevice& ziel)>& schreiben);

} // namespace drehen
