#include "device/port_dialog.h"

#include "common/message_service.h"
#include "platform/serial_ports.h"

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
    // activated, not currentIndexChanged: choosing the same entry again counts as a choice.
    connect(ComboBoxCom, &QComboBox::activated, this,
            &TSerielle_Schnittstelle_oeffnen::ComboBoxComChange);

    ok = new QPushButton(QStringLiteral("Öffnen"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(16, 100, 120, 32);
    ok->setEnabled(false);
    connect(ok, &QPushButton::clicked, this, &TSerielle_Schnittstelle_oeffnen::okClick);
}

void TSerielle_Schnittstelle_oeffnen::portsErgaenzen(const QStringList& ports) {
    for (const QString& port : ports) {
        if (ComboBoxCom->findText(port) < 0) {
            ComboBoxCom->addItem(port);
        }
    }
}

void TSerielle_Schnittstelle_oeffnen::ComboBoxComChange(int index) {
    if (index < 0) {
        return;
    }
    const QString eintrag = ComboBoxCom->itemText(index);
    ComClick_ = portnummer(eintrag);
    const QString verweigert = zugriffPruefen_ ? zugriffPruefen_(eintrag) : QString();
    if (!verweigert.isEmpty() && meldungen_ != nullptr) {
        // Opening would only fail later, without saying why.
        ok->setEnabled(false);
        meldungen_->show(meldung::fehler(verweigert));
        return;
    }
    ok->setEnabled(true);
}

void TSerielle_Schnittstelle_oeffnen::okClick() {
    hide();
    ok->setEnabled(false);
    ComboBoxCom->setCurrentIndex(-1);
    ComboBoxCom->setPlaceholderText(QStringLiteral("Serielle Schnittstelle öffnen"));
    if (oeffnen_) {
        oeffnen_(ComClick_);
    }
}

} // namespace drehen
