#pragma once

#include <QWidget>

namespace drehen {

// The zero-point editor; its table arrives with the zero-point work.
class TNullpunktdaten final : public QWidget {
    Q_OBJECT
public:
    explicit TNullpunktdaten(QWidget* parent = nullptr);
};

} // namespace drehen
