#pragma once

#include "common/auffrischdialog.h"
#include "device/geraetediagnose.h"

#include <array>

class QLabel;
class QPlainTextEdit;

namespace drehen {

class SerielleVerbindung;

// "Gerätediagnose": what arrives on the serial line, live while the window is shown; closed it
// costs nothing, as it only reads the receive thread's counters when it looks.
class TGeraetediagnose final : public Auffrischdialog {
    Q_OBJECT
public:
    // `zielhoehe`: the button at least this high, for a finger.
    TGeraetediagnose(const SerielleVerbindung& verbindung, int zielhoehe,
                     QWidget* parent = nullptr);

    // Reads the counters and shows them.
    void auffrischen() override;

private:
    struct Kanalfelder {
        QLabel* name = nullptr;
        QLabel* roh = nullptr;
        QLabel* rate = nullptr;
        QLabel* alter = nullptr;
    };
    QLabel* feld(const QString& name);
    void anzeigen(const Diagnosestand& s);

    const SerielleVerbindung& verbindung_;
    Diagnosemessung messung_;
    QLabel* geraet_ = nullptr;
    QLabel* pfad_ = nullptr;
    QLabel* baud_ = nullptr;
    QLabel* bytes_ = nullptr;
    QLabel* ungueltig_ = nullptr;
    std::array<Kanalfelder, Achsanzahl> kanaele_{};
    QPlainTextEdit* zeile_ = nullptr;
};

} // namespace drehen
