#pragma once

#include "common/message_service.h"

namespace drehen {

// The program's boxes as Qt message boxes, over the active window.
class QtMessageService final : public MessageService {
public:
    Answer show(const Message& message) override;
};

} // namespace drehen
