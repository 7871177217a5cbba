#pragma once

#include "common/message_service.h"

namespace drehen {

// The program's boxes as Qt message boxes, over the active window.
class QtMessageService final : public MessageService {
public:
    Answer show(const Message& message) override;
    std::optional<QString> openFileName(const FileRequest& request) override;
    std::optional<QString> saveFileName(const FileRequest& request) override;
};

} // namespace drehen
