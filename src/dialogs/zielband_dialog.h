#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace drehen {

class MessageService;

// Asks for the target band: within it the row shows the approach to its target. One number box;
// "Übernehmen" hands its text on and closes, unless the text is refused: then the message shows
// and the dialog stays with the box.
class TZielband final : public QDialog {
    Q_OBJECT
public:
    // The message for a refused text; none when taken.
    using Uebernahme = std::function<std::optional<QString>(const QString& text)>;

    TZielband(MessageService& meldungen, Uebernahme uebernehmen, QWidget* parent);

    // Opens, not blocking, with the band as shown now and the unit it is typed in; the box and
    // buttons at least `mindesthoehe` pixels high (the touch layout), 0: as they come.
    void fragen(const QString& band, const QString& einheit, int mindesthoehe);
    void uebernehmenClick();
    QLineEdit* box() const { return box_; }

private:
    MessageService& meldungen_;
    Uebernahme uebernehmen_;
    QLabel* frage_ = nullptr;
    QLineEdit* box_ = nullptr;
    QList<QWidget*> bedienteile_;
};

} // namespace drehen
