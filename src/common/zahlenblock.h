#pragma once

#include "common/rechenzeile.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace drehen {

class MessageService;

// What the program asks for through the number pad.
struct Zahlenfrage {
    QString frage;  // shown above the line: what the number is for
    QString anfang; // the box's text, to correct it or compute with it
    // Set for an axis: the pad then offers "½" and "Achswert", this value.
    std::function<QString()> achswert;
    // Receives the number; true when it was taken and the pad may close.
    std::function<bool(const QString& text)> uebernehmen;
};

// The number pad for a screen without a keyboard: digits, separator, sign, the four operators,
// the line typed and what it comes to. Keys stay at least 9 mm high on the 7-inch panel.
class Zahlenblock final : public QDialog {
    Q_OBJECT
public:
    Zahlenblock(MessageService& meldungen, QWidget* parent);

    // Shows the pad for one question; the line starts with the question's text.
    void fragen(Zahlenfrage frage);

    const Rechenzeile& zeile() const { return zeile_; }
    // The key of this name (its object name), for tests and the layout.
    QPushButton* taste(const char* name) const;

    static constexpr int mindestTastenhoehe = 52;

private:
    enum class Tastenart {
        Ziffer,
        Trenner,
        Vorzeichen,
        Rechenzeichen,
        Zurueck,
        Loeschen,
        Gleich,
        Halb,
        Achswert,
        Abbrechen,
        Uebernehmen,
    };
    struct Tastenentwurf;
    static const std::vector<Tastenentwurf>& tastenentwurf();

    void anlegen();
    void gedrueckt(const Tastenentwurf& t);
    void uebernehmen();
    void zeigen();
    void platzieren();

    MessageService& meldungen_;
    Rechenzeile zeile_;
    Zahlenfrage frage_;
    QLabel* frageText_ = nullptr;
    QLabel* ausdruck_ = nullptr;
    QLabel* ergebnis_ = nullptr;
    std::vector<QPushButton*> achstasten_;
};

} // namespace drehen
