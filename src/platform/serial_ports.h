#pragma once

#include <QString>
#include <QStringList>

namespace drehen {

inline constexpr int hoechsterComPort = 256;

// COM n as a device: a link "comN" in a folder "dosdevices" beside the program wins; otherwise
// COM1-32 are /dev/ttyS0-31, COM33-64 /dev/ttyUSB0-31, COM65-96 /dev/ttyACM0-31. Empty when
// the number names no device.
QString comGeraetepfad(const QString& programmverzeichnis, int nummer);

// Whether the device opens for reading and writing and reports its line settings.
bool portBrauchbar(const QString& geraetepfad);

// "COM1" ... "COM256" of the ports that are usable now.
QStringList portsSuchen(const QString& programmverzeichnis);

} // namespace drehen
