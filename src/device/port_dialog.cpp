#include "device/port_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace drehen {

TSerielle_Schnittstelle_oeffnen::TSerielle_Schnittstelle_oeffnen(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TSerielle_Schnittstelle_oeffnen"));
    setWindowTitle(QStringLiteral("Serielle Schnittstelle öffnen"));
    setFixedSize(420, 150);

    auto* frage =
        new QLabel(QStringLiteral("Welche Serielle Scnittstelle soll geöffnet werden ?"), this);
    frage->setGeometry(16, 12, 390, 24);

    ComboBoxCom = new QComboBox(this);
    ComboBoxCom->setObjectName(QStringLiteral("ComboBoxCom"));
    ComboBoxCom->setGeometry(16, 48, 250, 28);
    ComboBoxCom->setPlaceholderText(QStringLiteral("Schnittstelle auswählen"));
    ComboBoxCom->setCurrentIndex(-1);

    ok = new QPushButton(QStringLiteral("Öffnen"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(16, 100, 120, 32);
    ok->setEnabled(false);
}

void TSerielle_Schnittstelle_oeffnen::portsErgaenzen(const QStringList& ports) {
    for (const QString& port : ports) {
        if (ComboBoxCom->findText(port) < 0) {
            ComboBoxCom->addItem(port);
        }
    }
}

} // namespace drehen
