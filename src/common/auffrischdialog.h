#pragma once

#include <QDialog>
#include <chrono>

class QTimer;

namespace drehen {

// A window that shows what changes while it is shown: refreshed at once when it appears and every
// `takt` after; hidden, its timer stands, so it costs nothing.
class Auffrischdialog : public QDialog {
    Q_OBJECT
public:
    // Reads what the window shows and shows it; the timer calls it while the window is shown.
    virtual void auffrischen() = 0;
    bool laeuft() const;

protected:
    // `taktname`: the timer's object name.
    Auffrischdialog(std::chrono::milliseconds takt, const QString& taktname, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* takt_ = nullptr;
};

} // namespace drehen
