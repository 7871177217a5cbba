#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

namespace drehen {

// Lets the user pick the serial port of the interface box.
class TSerielle_Schnittstelle_oeffnen final : public QDialog {
    Q_OBJECT
public:
    explicit TSerielle_Schnittstelle_oeffnen(QWidget* parent = nullptr);

    // Adds the ports that are not in the list yet.
    void portsErgaenzen(const QStringList& ports);

private:
    QComboBox* ComboBoxCom = nullptr;
    QPushButton* ok = nullptr;
};

} // namespace drehen
