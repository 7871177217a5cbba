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

std::optional<QString> ScriptedMessageService::nextFile(const FileRequest& request) {
    fileRequests_.push_back(request);
    if (files_.empty()) {
        ADD_FAILURE() << "unexpected file dialog for " << request.filter.toStdString();
        return std::nullopt;
    }
    const PlannedFile next = files_.front();
    files_.pop_front();
    if (next.cancel) {
        return std::nullopt;
    }
    return next.path;
}

std::optional<QString> ScriptedMessageService::openFileName(const FileRequest& request) {
    return nextFile(request);
}

std::optional<QString> ScriptedMessageService::saveFileName(const FileRequest& request) {
    return nextFile(request);
}

QStringList ScriptedMessageService::texts() const {
    QStringList result;
    for (const auto& m : shown_) {
        result.push_back(m.text);
    }
    return result;
}

} // namespace drehen::test
