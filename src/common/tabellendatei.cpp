#include "common/tabellendatei.h"

#include "common/dateiersatz.h"

#include <QCoreApplication>
#include <QDir>
#include <QtEndian>
#include <bit>
#include <cstdint>

namespace drehen {

namespace {

constexpr qsizetype doubleBytes = 8;

QString anzeigepfad(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

} // namespace

QString oeffnenFehler(const QString& pfad) {
    return QCoreApplication::translate("Tabellendatei",
                                       "Die Datei \"%1\" kann nicht geöffnet werden.")
        .arg(anzeigepfad(pfad));
}

QString lesenFehler(const QString& pfad) {
    return QCoreApplication::translate("Tabellendatei",
                                       "Die Datei \"%1\" kann nicht gelesen werden.")
        .arg(anzeigepfad(pfad));
}

QString schreibenFehler(const QString& pfad) {
    return QCoreApplication::translate("Tabellendatei",
                                       "Die Datei \"%1\" kann nicht geschrieben werden.")
        .arg(anzeigepfad(pfad));
}

Dateifehler zahlenLesen(const QString& pfad, std::span<double> werte) {
    const auto benoetigt = static_cast<qsizetype>(werte.size()) * doubleBytes;
    const Dateilesung lesung = dateiLesen(pfad, benoetigt);
    if (Dateifehler fehler = lesung.fehler(pfad)) {
        return fehler;
    }
    const QByteArray& bytes = lesung.inhalt;
    if (bytes.size() < benoetigt) {
        return QCoreApplication::translate("Tabellendatei", dateiendeFehlerQuelle);
    }
    for (std::size_t i = 0; i < werte.size(); ++i) {
        const auto roh = qFromLittleEndian<std::uint64_t>(bytes.constData() +
                                                          static_cast<qsizetype>(i) * doubleBytes);
        werte[i] = std::bit_cast<double>(roh);
    }
    return std::nullopt;
}

Dateifehler zahlenSchreiben(const QString& pfad, std::span<const double> werte) {
    QByteArray bytes(static_cast<qsizetype>(werte.size()) * doubleBytes, Qt::Uninitialized);
    for (std::size_t i = 0; i < werte.size(); ++i) {
        qToLittleEndian(std::bit_cast<std::uint64_t>(werte[i]),
                        bytes.data() + static_cast<qsizetype>(i) * doubleBytes);
    }
    return dateiErsetzen(pfad, bytes);
}

Dateifehler dateiErsetzen(const QString& pfad, const QByteArray& inhalt) {
    return dateiErsetzenMit(
        pfad, [&inhalt](QIODevice& ziel) { return ziel.write(inhalt) == inhalt.size(); });
}

} // namespace drehen
