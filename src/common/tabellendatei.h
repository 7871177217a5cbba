#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <span>

namespace drehen {

// What went wrong with a file, in the words the user reads; none when all went well.
using Dateifehler = std::optional<QString>;

// The text the Windows version's run time gave for a table file that is too short.
inline constexpr const char* dateiendeFehlerQuelle =
    QT_TRANSLATE_NOOP("Tabellendatei", "Versuch hinter dem Dateiende zu lesen");
// German; a read shows it in the program's language.
inline const QString dateiendeFehler = QString::fromUtf8(dateiendeFehlerQuelle);

// Reads werte.size() little-endian IEEE doubles from the start of the file; bytes after them are
// ignored. On any failure `werte` keeps what it held.
[[nodiscard]] Dateifehler zahlenLesen(const QString& pfad, std::span<double> werte);

// Replaces the file by the values as little-endian IEEE doubles, nothing else.
[[nodiscard]] Dateifehler zahlenSchreiben(const QString& pfad, std::span<const double> werte);

// Replaces the file through a temporary file and a rename, so a failed write leaves an existing
// file whole and no half-written one behind.
[[nodiscard]] Dateifehler dateiErsetzen(const QString& pfad, const QByteArray& inhalt);

// The error texts of failed file operations, naming the file.
QString oeffnenFehler(const QString& pfad);
QString lesenFehler(const QString& pfad);
QString schreibenFehler(const QString& pfad);

} // namespace drehen
