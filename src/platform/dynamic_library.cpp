#include "platform/dynamic_library.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace drehen {

DynamicLibrary DynamicLibrary::load(const QString& folder, const QString& fileName) {
    const QString local = QDir(folder).filePath(fileName);
    const QString target = QFileInfo::exists(local) ? local : fileName;
    DynamicLibrary lib;
    lib.handle_ = dlopen(QFile::encodeName(target).constData(), RTLD_NOW | RTLD_LOCAL);
    return lib;
}

void* DynamicLibrary::function(const char* name) const {
    return handle_ == nullptr ? nullptr : dlsym(handle_, name);
}

} // namespace drehen
