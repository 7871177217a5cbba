#include "common/qt_message_service.h"

#include <QApplication>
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

} // namespace

Answer QtMessageService::show(const Message& message) {
    const bool jaNein = message.buttons == MessageButtons::YesNo;
    QString text = message.text;
    // The texts break lines with a lone carriage return, as the original's boxes did.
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
