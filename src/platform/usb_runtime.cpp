#include "platform/usb_runtime.h"

#include <dlfcn.h>

namespace drehen {

bool usbRuntimeVorhanden() {
    // RTLD_NOLOAD first: no constructor runs when it is already in the process.
    if (void* h = dlopen("libusb-1.0.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
        dlclose(h);
        return true;
    }
    void* h = dlopen("libusb-1.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (h == nullptr) {
        return false;
    }
    dlclose(h);
    return true;
}

} // namespace drehen
