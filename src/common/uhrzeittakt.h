#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace drehen {

class Clock;

// Date and time for the status bar, to the unit the locale's short time shows: whole seconds
// where it shows seconds (C.UTF-8), else whole minutes. Independent of the measurement cycle.
class Uhrzeittakt {
public:
    explicit Uhrzeittakt(const Clock& uhr, QLocale locale = QLocale());

    // The text when what it shows has changed since the last call; none otherwise, so a timer
    // may ask often at no cost.
    std::optional<QString> neuerText();
    // How long until the shown time can change next, at most a second: a clock set back or
    // forward is followed within that.
    int msBisZurNaechstenPruefung() const;
    bool zeigtSekunden() const { return sekunden_; }

private:
    qint64 einheit(qint64 ms) const;

    const Clock& uhr_;
    QLocale locale_;
    bool sekunden_;
    std::optional<qint64> gezeigt_;
};

} // namespace drehen
