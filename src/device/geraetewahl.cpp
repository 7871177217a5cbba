#include "device/geraetewahl.h"

#include <algorithm>

namespace drehen {

namespace {

const QString adapterText = QStringLiteral("Adapter");
const QString selvaneText = QStringLiteral("Selvane");

bool skalenbuchstabe(char c) {
    return c == 'x' || c == 'y' || c == 'z' || c == 'w';
}

} // namespace

Geraetewahl geraetewahlAusTexten(const QString& geraet, const QString& baudrate,
                                 const std::array<QString, Achsanzahl>& kanaele) {
    Geraetewahl wahl;
    if (geraet.trimmed().compare(adapterText, Qt::CaseInsensitive) == 0) {
        wahl.art = Geraeteart::Adapter;
    }
    bool ok = false;
    const int rate = baudrate.trimmed().toInt(&ok);
    if (ok && std::ranges::find(Adapterbaudraten, rate) != Adapterbaudraten.end()) {
        wahl.baudrate = rate;
    }
    for (std::size_t k = 0; k < kanaele.size(); ++k) {
        const QString t = kanaele[k].trimmed().toLower();
        if (t.size() == 1 && t[0].unicode() < 0x80 && skalenbuchstabe(t[0].toLatin1())) {
            wahl.kanalbuchstaben[k] = t[0].toLatin1();
        }
    }
    return wahl;
}

QString geraetText(Geraeteart art) {
    return art == Geraeteart::Adapter ? adapterText : selvaneText;
}

QString kanalbuchstabeText(char buchstabe) {
    return QString(QLatin1Char(buchstabe));
}

QString geraetename(Geraeteart art) {
    return art == Geraeteart::Adapter ? QStringLiteral("DRO-Adapter") : selvaneText;
}

} // namespace drehen
