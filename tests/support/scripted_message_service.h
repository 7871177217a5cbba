#pragma once

#include "common/message_service.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace drehen::test {

// Records every box and answers from a script; a box the script did not expect fails the test.
class ScriptedMessageService final : public MessageService {
public:
    Answer show(const Message& message) override;
    std::optional<QString> openFileName(const FileRequest& request) override;
    std::optional<QString> saveFileName(const FileRequest& request) override;

    // The next file dialog returns this path; none means the user cancels it.
    void chooseFile(const std::optional<QString>& path) {
        files_.push_back({!path.has_value(), path.value_or(QString())});
    }
    const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }

    void answer(Answer next) { answers_.push_back(next); }
    void answer(std::initializer_list<Answer> next) {
        answers_.insert(answers_.end(), next.begin(), next.end());
    }

    const std::vector<Message>& shown() const { return shown_; }
    QStringList texts() const;
    bool scriptUsedUp() const { return answers_.empty(); }
    void clear() {
        shown_.clear();
        answers_.clear();
        files_.clear();
        fileRequests_.clear();
    }

private:
    std::optional<QString> nextFile(const FileRequest& request);

    std::deque<Answer> answers_;
    struct PlannedFile {
        bool cancel;
        QString path;
    };
    std::deque<PlannedFile> files_;
    std::vector<FileRequest> fileRequests_;
    std::vector<Message> shown_;
};

} // namespace drehen::test
