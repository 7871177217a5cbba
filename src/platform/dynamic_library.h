#pragma once

#include <QString>

namespace drehen {

// A shared library loaded once and never unloaded, so its function addresses stay valid for the
// whole run.
class DynamicLibrary {
public:
    // Loads `fileName` from `folder` when the file is there, else by bare name through the
    // system's search path. Never shows anything.
    static DynamicLibrary load(const QString& folder, const QString& fileName);

    bool isLoaded() const { return handle_ != nullptr; }
    void* function(const char* name) const;

private:
    void* handle_ = nullptr;
};

} // namespace drehen
