#include "common/memo_ansicht.h"

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextDocument>

namespace drehen {

QString memoInhalt(const QPlainTextEdit* memo) {
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void memoInhaltSetzen(QPlainTextEdit* memo, const QString& crlfText) {
    QString text = crlfText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (memoInhalt(memo) != text) {
        memo->setPlainText(text);
    }
}

QString unlesbareMemosMeldung(const std::vector<QString>& pfade) {
    QStringList namen;
    for (const QString& p : pfade) {
        namen.append(QDir::toNativeSeparators(p));
    }
    return QCoreApplication::translate("Tabelleneditor",
                                       "Diese Memodateien können nicht gelesen werden, sie "
                                       "bleiben unverändert:\r") +
           namen.join(QLatin1Char('\r'));
}

} // namespace drehen
