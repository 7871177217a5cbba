#include "common/qt_message_service.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace drehen {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// "Tooldaten|*.tol" becomes "Tooldaten (*.tol)".
QString qtFilter(const QString& filter) {
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList teilfilter;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        teilfilter.append(teile[i] + QStringLiteral(" (") + teile[i + 1] + QLatin1Char(')'));
    }
    return teilfilter.join(QStringLiteral(";;"));
}

std::optional<QString> dateiWaehlen(const FileRequest& request, QFileDialog::AcceptMode modus) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), request.folder,
                       qtFilter(request.filter));
    dialog.setAcceptMode(modus);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString datei = dialog.selectedFiles().constFirst();
        // A new file is only created when the user says so; "No" returns to the dialog.
        if (!request.confirmCreate || QFileInfo::exists(datei) ||
            QMessageBox::question(
                &dialog, dialog.windowTitle(),
                QCoreApplication::translate("QtMessageService",
                                            "%1 existiert nicht.\nSoll die Datei erstellt werden?")
                    .arg(QDir::toNativeSeparators(datei))) == QMessageBox::Yes) {
            return datei;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> QtMessageService::openFileName(const FileRequest& request) {
    return dateiWaehlen(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtMessageService::saveFileName(const FileRequest& request) {
    return dateiWaehlen(request, QFileDialog::AcceptSave);
}

Answer QtMessageService::show(const Message& message) {
    const bool jaNein = message.buttons == MessageButtons::YesNo;
    QString text = message.text;
    // The texts break lines with a lone carriage return, as the Windows version's boxes did.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(qtIcon(message.icon), message.caption, text,
                    jaNein ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QApplication::activeWindow());
    const int ergebnis = box.exec();
    if (!jaNein) {
        return Answer::Ok;
    }
    return ergebnis == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

} // namespace drehen
