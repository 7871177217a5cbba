#include "platform/dynamic_library.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace drehen {

DynamicLibrary DynamicLibrary::load(const QStringList& candidates) {
    DynamicLibrary lib;
    for (const QString& candidate : candidates) {
        const bool bareName = !candidate.contains(QLatin1Char('/'));
        if (!bareName && !QFileInfo::exists(candidate)) {
            continue;
        }
        lib.handle_ = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
        if (lib.handle_ != nullptr) {
            lib.loadedFrom_ = candidate;
            break;
        }
    }
    return lib;
}

void* DynamicLibrary::function(const char* name) const {
    return handle_ == nullptr ? nullptr : dlsym(handle_, name);
}

} // namespace drehen
