#pragma once

#include "device/geraetediagnose.h"

#include <QDialog>
#include <array>

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace drehen {

class SerielleVerbindung;

// "Gerätediagnose": what arrives on the serial line, live while the window is shown; closed it
// costs nothing, as it only reads the receive thread's counters when it looks.
class TGeraetediagnose final : public QDialog {
    Q_OBJECT
public:
    // `zielhoehe`: the button at least this high, for a finger.
    TGeraetediagnose(const SerielleVerbindung& verbindung, int zielhoehe,
                     QWidget* parent = nullptr);

    // Reads the counters and shows them; the timer calls it while the window is shown.
    void auffrischen();
    bool laeuft() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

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
    QTimer* takt_ = nullptr;
    QLabel* geraet_ = nullptr;
    QLabel* pfad_ = nullptr;
    QLabel* baud_ = nullptr;
    QLabel* bytes_ = nullptr;
    QLabel* ungueltig_ = nullptr;
    std::array<Kanalfelder, Achsanzahl> kanaele_{};
    QPlainTextEdit* zeile_ = nullptr;
};

} // namespace drehen
