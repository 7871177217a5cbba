#pragma once

#include <QWidget>

namespace drehen {

// The information window; its version texts arrive with the information work.
class TInfo final : public QWidget {
    Q_OBJECT
public:
    explicit TInfo(QWidget* parent = nullptr);
};

} // namespace drehen
