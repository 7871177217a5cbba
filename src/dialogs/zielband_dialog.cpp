#include "dialogs/zielband_dialog.h"

#include "common/message_service.h"
#include "common/zahlenblock_anbindung.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace drehen {

TZielband::TZielband(MessageService& meldungen, Uebernahme uebernehmen, QWidget* parent)
    : QDialog(parent), meldungen_(meldungen), uebernehmen_(std::move(uebernehmen)) {
    setObjectName(QStringLiteral("TZielband"));
    setWindowTitle(tr("Zielband"));
    auto* hinweis =
        new QLabel(tr("Innerhalb dieses Abstands zum Ziel zeigt die Zeile die Annäherung."), this);
    hinweis->setWordWrap(true);
    frage_ = new QLabel(this);
    frage_->setObjectName(QStringLiteral("ZielbandFrage"));
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("Zielbandwert"));
    alsZahlenfeld(*box_);
    frage_->setBuddy(box_);

    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* ok = knoepfe->addButton(tr("Übernehmen"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ZielbandUebernehmen"));
    ok->setDefault(true);
    QPushButton* abbrechen = knoepfe->addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("ZielbandAbbrechen"));
    bedienteile_ = {box_, ok, abbrechen};
    connect(ok, &QPushButton::clicked, this, &TZielband::uebernehmenClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(hinweis);
    spalte->addWidget(frage_);
    spalte->addWidget(box_);
    spalte->addWidget(knoepfe);
}

void TZielband::fragen(const QString& band, const QString& einheit, int mindesthoehe) {
    frage_->setText(tr("Zielband in %1:").arg(einheit));
    for (QWidget* w : bedienteile_) {
        w->setMinimumHeight(mindesthoehe);
    }
    box_->setText(band);
    box_->selectAll();
    box_->setFocus(Qt::OtherFocusReason);
    open();
}

void TZielband::uebernehmenClick() {
    if (const auto fehler = uebernehmen_(box_->text())) {
        meldungen_.show(meldung::fehler(*fehler));
        box_->setFocus(Qt::OtherFocusReason);
        box_->selectAll();
        return;
    }
    accept();
}

} // namespace drehen
