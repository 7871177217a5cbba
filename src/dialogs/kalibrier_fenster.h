#pragma once

#include "common/auffrischdialog.h"
#include "model/einheit.h"
#include "model/messzustand.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drehen {

class MessageService;

struct KalibrierDienste {
    const Messzustand& zustand; // the counts are read from Rohwert
    MessageService& meldungen;
    // Writes the period length (through the axis parameter dialog's check) and the counting
    // direction of axis 0..2; false, nothing changed, when refused.
    std::function<bool(int achse, const QString& periodentext, bool umkehr)> uebernehmen;
    int zielhoehe = 0; // buttons and boxes at least this high, for a finger
};

// "Kalibrieren …" of one axis: "Nullen", move the axis a known distance (gauge block, dial
// indicator), type the distance; it shows the counts, the period length and the direction and
// takes them over. "Abbrechen" changes nothing. Live only while shown.
class TKalibrieren final : public Auffrischdialog {
    Q_OBJECT
public:
    explicit TKalibrieren(KalibrierDienste dienste, QWidget* parent = nullptr);

    // Begins anew for axis 0..2 named `name`; the distance is typed in `einheit`.
    void beginnen(int achse, const QString& name, Einheit einheit);
    int achse() const { return achse_; }

    void nullenClick();
    void uebernehmenClick();
    void abbrechenClick();
    // Shows the counts and what they give.
    void auffrischen() override;

private:
    std::optional<double> zaehlschritte() const;
    std::optional<double> streckeMm() const;
    QPushButton* knopf(const QString& text, const char* name);

    KalibrierDienste d_;
    QLabel* zaehler_ = nullptr;
    QLabel* streckeText_ = nullptr;
    QLineEdit* strecke_ = nullptr;
    QLabel* periode_ = nullptr;
    QLabel* richtung_ = nullptr;
    int achse_ = 0;
    Einheit einheit_ = Einheit::Millimeter;
    std::optional<double> nullstand_; // Rohwert at "Nullen"
};

} // namespace drehen
