#pragma once

#include <QWidget>

namespace drehen {

// The taper calculator; its computation arrives with the taper work.
class TKegel final : public QWidget {
    Q_OBJECT
public:
    explicit TKegel(QWidget* parent = nullptr);
};

} // namespace drehen
