#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace drehen::test {

// A complete settings file as a save writes it (mode XZZo, names X Y Z, normal directions, no
// diameter, no shift, three decimals) with the given period length for X, Y and Z.
QByteArray einstellungsdatei(const QByteArray& periodenlaenge = "1");

// A temporary program folder; optionally with the substitute library copied beside the program.
class ProgramFolder {
public:
    ProgramFolder();

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

    void write(const QString& name, const QByteArray& content) const;
    QByteArray read(const QString& name) const;

    // Copies the built libtrelvanix.so (or `source`) here as libtrelvanix.so.
    void installSensorLibrary(const QString& source = QString()) const;
    // Writes the substitute library's scenario file.
    void writeScenario(const QByteArray& content) const;

private:
    QTemporaryDir dir_;
};

// While it lives, files cannot grow beyond `bytes`: a write fails half-way as on a full disk. The
// limit binds root too.
class Dateigroessengrenze {
public:
    explicit Dateigroessengrenze(rlim_t bytes);
    ~Dateigroessengrenze();
    Dateigroessengrenze(const Dateigroessengrenze&) = delete;
    Dateigroessengrenze& operator=(const Dateigroessengrenze&) = delete;

private:
    rlimit alt_{};
    void (*alterHandler_)(int) = SIG_DFL;
};

} // namespace drehen::test
