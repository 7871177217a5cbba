#pragma once

#include <QString>
#include <vector>

class QPlainTextEdit;

namespace drehen {

// A memo's text with its line breaks as "\n"; non-breaking spaces stay what they are.
QString memoInhalt(const QPlainTextEdit* memo);

// Shows a memo file's text (CR LF breaks); an unchanged text is left alone, cursor and all.
void memoInhaltSetzen(QPlainTextEdit* memo, const QString& crlfText);

// The one message for memo files that exist but cannot be read.
QString unlesbareMemosMeldung(const std::vector<QString>& pfade);

} // namespace drehen
