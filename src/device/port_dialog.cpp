#include "device/port_dialog.h"

#include "common/message_service.h"
#include "common/touchanpassung.h"
#include "platform/serial_ports.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace drehen {

namespace {

constexpr std::array<Geraeteart, 2> geraetearten{Geraeteart::Selvane, Geraeteart::Adapter};
constexpr std::string_view kanalbuchstaben = "xyzw";
constexpr int zeilenhoehe = 28;

QComboBox* auswahl(QWidget* eltern, const QString& name, const QString& beschriftung, int y) {
    auto* text = new QLabel(beschriftung, eltern);
    text->setGeometry(16, y, 150, zeilenhoehe);
    auto* box = new QComboBox(eltern);
    box->setObjectName(name);
    box->setGeometry(170, y, 140, zeilenhoehe);
    text->setBuddy(box);
    return box;
}

} // namespace

TSerielle_Schnittstelle_oeffnen::TSerielle_Schnittstelle_oeffnen(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TSerielle_Schnittstelle_oeffnen"));
    setWindowTitle(tr("Serielle Schnittstelle öffnen"));
    setFixedSize(420, 332);

    auto* frage = new QLabel(tr("Welche Serielle Scnittstelle soll geöffnet werden ?"), this);
    frage->setGeometry(16, 12, 390, 24);

    ComboBoxCom = new QComboBox(this);
    ComboBoxCom->setObjectName(QStringLiteral("ComboBoxCom"));
    ComboBoxCom->setGeometry(16, 48, 250, 28);
    ComboBoxCom->setPlaceholderText(tr("Schnittstelle auswählen"));
    ComboBoxCom->setCurrentIndex(-1);
    // activated, not currentIndexChanged: choosing the same entry again counts as a choice.
    connect(ComboBoxCom, &QComboBox::activated, this,
            &TSerielle_Schnittstelle_oeffnen::ComboBoxComChange);

    geraet_ = auswahl(this, QStringLiteral("Geraet"), tr("&Gerät:"), 88);
    for (const Geraeteart art : geraetearten) {
        geraet_->addItem(art == Geraeteart::Adapter ? tr("DRO-Adapter") : tr("Selvane-Box"));
    }
    baud_ = auswahl(this, QStringLiteral("Baudrate"), tr("&Baudrate:"), 120);
    baud_->addItem(tr("Automatisch"), BaudrateAutomatisch);
    for (const int rate : Adapterbaudraten) {
        baud_->addItem(QString::number(rate), rate);
    }
    for (std::size_t k = 0; k < kanaele_.size(); ++k) {
        kanaele_[k] =
            auswahl(this, QStringLiteral("Adapterkanal%1").arg(k + 1),
                    tr("Kanal &%1 (Buchstabe):").arg(k + 1), 152 + static_cast<int>(k) * 32);
        for (const char b : kanalbuchstaben) {
            kanaele_[k]->addItem(kanalbuchstabeText(b));
        }
    }
    auto* impulseText = new QLabel(tr("&Impulse je Umdrehung:"), this);
    impulseText->setGeometry(16, 248, 150, zeilenhoehe);
    impulse_ = new QSpinBox(this);
    impulse_->setObjectName(QStringLiteral("Impulse"));
    impulse_->setGeometry(170, 248, 140, zeilenhoehe);
    impulse_->setRange(1, hoechsteImpulseJeUmdrehung);
    impulse_->setToolTip(tr("Impulse des Drehzahlgebers je Spindelumdrehung"));
    impulseText->setBuddy(impulse_);
    connect(geraet_, &QComboBox::currentIndexChanged, this,
            &TSerielle_Schnittstelle_oeffnen::geraetGewechselt);
    setGeraetewahl({});

    ok = new QPushButton(tr("Öffnen"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(16, 288, 120, 32);
    ok->setEnabled(false);
    alsLeistenknopf(*ok);
    connect(ok, &QPushButton::clicked, this, &TSerielle_Schnittstelle_oeffnen::okClick);

    // On a touch screen there is no Escape key: the dialog must be leavable by a tap.
    auto* abbrechen = new QPushButton(tr("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    abbrechen->setGeometry(146, 288, 120, 32);
    alsLeistenknopf(*abbrechen);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TSerielle_Schnittstelle_oeffnen::setGeraetewahl(const Geraetewahl& wahl) {
    geraet_->setCurrentIndex(
        static_cast<int>(std::ranges::find(geraetearten, wahl.art) - geraetearten.begin()));
    baud_->setCurrentIndex(std::max(baud_->findData(wahl.baudrate), 0));
    for (std::size_t k = 0; k < kanaele_.size(); ++k) {
        kanaele_[k]->setCurrentText(kanalbuchstabeText(wahl.kanalbuchstaben[k]));
    }
    impulse_->setValue(wahl.impulseJeUmdrehung);
    geraetGewechselt();
}

Geraetewahl TSerielle_Schnittstelle_oeffnen::geraetewahl() const {
    Geraetewahl wahl;
    wahl.art = geraetearten[static_cast<std::size_t>(std::max(geraet_->currentIndex(), 0))];
    wahl.baudrate = baud_->currentData().toInt();
    for (std::size_t k = 0; k < kanaele_.size(); ++k) {
        wahl.kanalbuchstaben[k] = kanaele_[k]->currentText().at(0).toLatin1();
    }
    wahl.impulseJeUmdrehung = impulse_->value();
    return wahl;
}

// Baud rate, letters and the speed sensor concern only an adapter.
void TSerielle_Schnittstelle_oeffnen::geraetGewechselt() {
    const bool adapter = geraetewahl().art == Geraeteart::Adapter;
    baud_->setEnabled(adapter);
    impulse_->setEnabled(adapter);
    for (QComboBox* kanal : kanaele_) {
        kanal->setEnabled(adapter);
    }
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

// Two channels on one letter would show the same count twice and one axis not at all.
bool TSerielle_Schnittstelle_oeffnen::kanaeleEindeutig() {
    const Geraetewahl wahl = geraetewahl();
    const auto doppelt = doppelterKanalbuchstabe(wahl.kanalbuchstaben);
    if (wahl.art != Geraeteart::Adapter || !doppelt) {
        return true;
    }
    if (meldungen_ != nullptr) {
        meldungen_->show(meldung::fehler(
            tr("Kanal %1 und Kanal %2 haben denselben Buchstaben „%3“. Jeder Kanal braucht "
               "einen eigenen Buchstaben.")
                .arg(doppelt->first + 1)
                .arg(doppelt->second + 1)
                .arg(QLatin1Char(wahl.kanalbuchstaben[doppelt->first]))));
    }
    kanaele_[doppelt->second]->setFocus();
    return false;
}

void TSerielle_Schnittstelle_oeffnen::okClick() {
    if (!kanaeleEindeutig()) {
        return;
    }
    hide();
    ok->setEnabled(false);
    ComboBoxCom->setCurrentIndex(-1);
    ComboBoxCom->setPlaceholderText(tr("Serielle Schnittstelle öffnen"));
    if (oeffnen_) {
        oeffnen_(ComClick_);
    }
}

} // namespace drehen
