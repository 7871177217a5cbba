#include "device/geraetewahl.h"

#include <QCoreApplication>
#include <algorithm>

namespace drehen {

namespace {

const QString adapterText = QStringLiteral("Adapter");
const QString selvaneText = QStringLiteral("Selvane");
const QString automatischText = QStringLiteral("Automatisch");

bool skalenbuchstabe(char c) {
    return c == 'x' || c == 'y' || c == 'z' || c == 'w';
}

} // namespace

Geraetewahl geraetewahlAusTexten(const Geraetewahltexte& texte) {
    Geraetewahl wahl;
    if (texte.geraet.trimmed().compare(adapterText, Qt::CaseInsensitive) == 0) {
        wahl.art = Geraeteart::Adapter;
    }
    bool ok = false;
    const int rate = texte.baudrate.trimmed().toInt(&ok);
    if (ok && std::ranges::find(Adapterbaudraten, rate) != Adapterbaudraten.end()) {
        wahl.baudrate = rate;
    }
    for (std::size_t k = 0; k < texte.kanaele.size(); ++k) {
        const QString t = texte.kanaele[k].trimmed().toLower();
        if (t.size() == 1 && t[0].unicode() < 0x80 && skalenbuchstabe(t[0].toLatin1())) {
            wahl.kanalbuchstaben[k] = t[0].toLatin1();
        }
    }
    const int impulse = texte.impulse.trimmed().toInt(&ok);
    if (ok && impulse >= 1 && impulse <= hoechsteImpulseJeUmdrehung) {
        wahl.impulseJeUmdrehung = impulse;
    }
    return wahl;
}

Geraetewahltexte geraetewahlTexte(const Geraetewahl& wahl) {
    Geraetewahltexte texte;
    texte.geraet = geraetText(wahl.art);
    texte.baudrate = baudrateText(wahl.baudrate);
    for (std::size_t k = 0; k < texte.kanaele.size(); ++k) {
        texte.kanaele[k] = kanalbuchstabeText(wahl.kanalbuchstaben[k]);
    }
    texte.impulse = QString::number(wahl.impulseJeUmdrehung);
    return texte;
}

QString baudrateText(int baudrate) {
    return baudrate == BaudrateAutomatisch ? automatischText : QString::number(baudrate);
}

QString geraetText(Geraeteart art) {
    return art == Geraeteart::Adapter ? adapterText : selvaneText;
}

QString kanalbuchstabeText(char buchstabe) {
    return QString(QLatin1Char(buchstabe));
}

std::optional<std::pair<std::size_t, std::size_t>>
doppelterKanalbuchstabe(const std::array<char, Achsanzahl>& buchstaben) {
    for (std::size_t b = 1; b < buchstaben.size(); ++b) {
        for (std::size_t a = 0; a < b; ++a) {
            if (buchstaben[a] == buchstaben[b]) {
                return std::pair{a, b};
            }
        }
    }
    return std::nullopt;
}

QString geraetename(Geraeteart art) {
    return art == Geraeteart::Adapter ? QCoreApplication::translate("Geraetewahl", "DRO-Adapter")
                                      : selvaneText;
}

} // namespace drehen
