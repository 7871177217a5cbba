#pragma once

#include <QWidget>

namespace drehen {

// The axis parameter dialog; its boxes and checks arrive with the settings work.
class TReferenzpunktverschiebungform final : public QWidget {
    Q_OBJECT
public:
    explicit TReferenzpunktverschiebungform(QWidget* parent = nullptr);
};

} // namespace drehen
