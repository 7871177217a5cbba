#pragma once

#include "device/geraetewahl.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace drehen {

class MessageService;

// Lets the user pick the serial port and what is on it: the interface box, or a DRO adapter with
// its baud rate, the letters that feed channels 1 to 3 and its speed sensor's pulses.
class TSerielle_Schnittstelle_oeffnen final : public QDialog {
    Q_OBJECT
public:
    explicit TSerielle_Schnittstelle_oeffnen(QWidget* parent = nullptr);

    // Adds the ports that are not in the list yet.
    void portsErgaenzen(const QStringList& ports);
    // Called by "Öffnen" with the chosen port number, once the dialog is closed.
    void setOeffnen(std::function<void(int comNummer)> oeffnen) { oeffnen_ = std::move(oeffnen); }
    // Checks a chosen entry; a port the user may not open is reported through `meldungen` with
    // the text `pruefen` returns, and cannot be opened.
    void setZugriffPruefen(MessageService& meldungen,
                           std::function<QString(const QString& eintrag)> pruefen) {
        meldungen_ = &meldungen;
        zugriffPruefen_ = std::move(pruefen);
    }

    void ComboBoxComChange(int index);
    void okClick();

    // The port number of the chosen entry; 0 before any choice.
    int ComClick() const { return ComClick_; }

    // The device as the dialog shows it; set from the settings, read on "Öffnen".
    void setGeraetewahl(const Geraetewahl& wahl);
    Geraetewahl geraetewahl() const;

private:
    void geraetGewechselt();
    bool kanaeleEindeutig();

    QComboBox* ComboBoxCom = nullptr;
    QComboBox* geraet_ = nullptr;
    QComboBox* baud_ = nullptr;
    std::array<QComboBox*, Achsanzahl> kanaele_{};
    QSpinBox* impulse_ = nullptr;
    QPushButton* ok = nullptr;
    int ComClick_ = 0;
    std::function<void(int)> oeffnen_;
    MessageService* meldungen_ = nullptr;
    std::function<QString(const QString&)> zugriffPruefen_;
};

} // namespace drehen
