#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace drehen {

enum class MessageIcon { None, Error, Warning, Information, Question };
enum class MessageButtons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct Message {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// A file dialog: the filter in the "Description|*.ext" form of the Windows version's dialogs.
struct FileRequest {
    QString folder;
    QString filter;
    QString defaultSuffix;
    bool mustExist = false;
    bool confirmOverwrite = false;
    bool confirmCreate = false;
};

// Every modal box and file dialog of the program goes through here, so tests can answer them
// from a script.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer show(const Message& message) = 0;
    // The chosen file's full path; none when the user cancelled.
    virtual std::optional<QString> openFileName(const FileRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileRequest& request) = 0;
};

// The boxes the program shows again and again. The titles are looked up when a box is made,
// in the language the program speaks then.
namespace meldung {
inline const QString programmTitel = QStringLiteral("Velmaro Drehen");
inline QString fehlerTitel() {
    return QCoreApplication::translate("meldung", "Fehler");
}
inline QString bestaetigenTitel() {
    return QCoreApplication::translate("meldung", "Bestätigen");
}
inline QString abfrageTitel() {
    return QCoreApplication::translate("meldung", "     Abfrage ??");
}

inline Message fehler(const QString& text) {
    return {text, fehlerTitel(), MessageIcon::Error, MessageButtons::Ok};
}
inline Message bestaetigen(const QString& text) {
    return {text, bestaetigenTitel(), MessageIcon::Question, MessageButtons::YesNo};
}
inline Message abfrage(const QString& text) {
    return {text, abfrageTitel(), MessageIcon::Question, MessageButtons::YesNo};
}
} // namespace meldung

} // namespace drehen
