#include "support/scripted_message_service.h"

#include <gtest/gtest.h>

namespace drehen::test {

Answer ScriptedMessageService::show(const Message& message) {
    shown_.push_back(message);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << message.text.toStdString();
        return message.buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
    }
    const Answer next = answers_.front();
    answers_.pop_front();
    return next;
}

QStringList ScriptedMessageService::texts() const {
    QStringList result;
    for (const auto& m : shown_) {
        result.push_back(m.text);
    }
    return result;
}

} // namespace drehen::test
