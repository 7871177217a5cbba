#pragma once

namespace drehen {

// Whether the system has the USB runtime that the sensor library needs; without it the library
// is not even tried.
bool usbRuntimeVorhanden();

} // namespace drehen
