#include "common/uhrzeittakt.h"

#include "common/clock.h"

#include <QDateTime>

namespace drehen {

namespace {

constexpr qint64 msJeSekunde = 1000;
constexpr qint64 msJeMinute = 60 * msJeSekunde;

// Floor division, so the unit also turns at the right moment before 1970.
qint64 abgerundet(qint64 ms, qint64 teiler) {
    return ms / teiler - (ms % teiler < 0 ? 1 : 0);
}

bool zeigtSekundenFuer(const QLocale& locale) {
    return locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('s'));
}

} // namespace

Uhrzeittakt::Uhrzeittakt(const Clock& uhr, QLocale locale)
    : uhr_(uhr), locale_(std::move(locale)), sekunden_(zeigtSekundenFuer(locale_)) {}

qint64 Uhrzeittakt::einheit(qint64 ms) const {
    return abgerundet(ms, sekunden_ ? msJeSekunde : msJeMinute);
}

std::optional<QString> Uhrzeittakt::neuerText() {
    const qint64 jetzt = einheit(uhr_.msSeitEpoche());
    if (gezeigt_ == jetzt) {
        return std::nullopt;
    }
    gezeigt_ = jetzt;
    const QDateTime zeit = uhr_.now();
    return QLatin1Char(' ') + locale_.toString(zeit.date(), QLocale::ShortFormat) +
           QStringLiteral("  ") + locale_.toString(zeit.time(), QLocale::ShortFormat);
}

int Uhrzeittakt::msBisZurNaechstenPruefung() const {
    const qint64 ms = uhr_.msSeitEpoche();
    // A few milliseconds past the turn, so a timer that fires early still sees the new second.
    constexpr qint64 nachlauf = 5;
    return static_cast<int>(msJeSekunde - (ms - abgerundet(ms, msJeSekunde) * msJeSekunde) +
                            nachlauf);
}

} // namespace drehen
