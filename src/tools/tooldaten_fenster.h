#pragma once

#include <QWidget>

namespace drehen {

// The tool editor; its table arrives with the tool work.
class TTooldaten final : public QWidget {
    Q_OBJECT
public:
    explicit TTooldaten(QWidget* parent = nullptr);
};

} // namespace drehen
