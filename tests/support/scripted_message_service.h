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
    }

private:
    std::deque<Answer> answers_;
    std::vector<Message> shown_;
};

} // namespace drehen::test
