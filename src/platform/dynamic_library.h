#pragma once

#include <QString>
#include <QStringList>

namespace drehen {

// A shared library loaded once and never unloaded, so its function addresses stay valid for the
// whole run.
class DynamicLibrary {
public:
    // Loads the first of `candidates` that loads: a path when that file is there, a bare file
    // name through the system's search path. Never shows anything.
    static DynamicLibrary load(const QStringList& candidates);

    bool isLoaded() const { return handle_ != nullptr; }
    void* function(const char* name) const;
    // The candidate that was loaded; empty when none.
    const QString& loadedFrom() const { return loadedFrom_; }

private:
    void* handle_ = nullptr;
    QString loadedFrom_;
};

} // namespace drehen
