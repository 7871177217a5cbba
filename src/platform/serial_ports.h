#pragma once

#include <QString>
#include <QStringList>

namespace drehen {

inline constexpr int hoechsterComPort = 256;

// COM n as a device: a link "comN" in a folder "dosdevices" beside the program wins; otherwise
// COM1-32 are /dev/ttyS0-31, COM33-64 /dev/ttyUSB0-31, COM65-96 /dev/ttyACM0-31 and COM97-128
// the Bluetooth serial ports /dev/rfcomm0-31. Empty when the number names no device.
QString comGeraetepfad(const QString& programmverzeichnis, int nummer);

// Whether the device opens for reading and writing and reports its line settings.
bool portBrauchbar(const QString& geraetepfad);

// Whether a serial port is there: usable, or there but closed to this user. A Bluetooth serial
// port is not opened for this, since opening it calls the adapter.
bool portVorhanden(const QString& geraetepfad);

// The list entry of a port, "COM33 – /dev/ttyUSB0", and its parts back.
QString porteintrag(int nummer, const QString& geraetepfad);
int portnummer(const QString& eintrag);
QString portgeraet(const QString& eintrag);

// The entries of every port that is there, also those this user may not open.
QStringList portsSuchen(const QString& programmverzeichnis);

// Empty when this user may open the port of the entry; else what keeps them out and how to get
// in, naming the device and the group that owns it.
QString portzugriffMeldung(const QString& eintrag);

} // namespace drehen
