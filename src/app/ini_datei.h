#pragma once

#include <QString>

namespace drehen {

// The settings file with the semantics of the Windows profile functions: every read opens the
// file and looks up one key (section and key names compared without regard to case, the
// caller's default when the file, section or key is absent); every write goes to the file at
// once, creates what is missing and leaves every other line, comment and line ending as it was.
// Names and values are stored in Windows-1252. A write replaces the file through a temporary
// file and a rename, so a failed write leaves the previous file whole.
class IniDatei {
public:
    explicit IniDatei(QString pfad);

    const QString& pfad() const { return pfad_; }

    QString lesen(const QString& abschnitt, const QString& schluessel,
                  const QString& vorgabe) const;

    // Whole number, decimal or hexadecimal with "0x"; the default when absent or not a number.
    long long leseGanzzahl(const QString& abschnitt, const QString& schluessel,
                           long long vorgabe) const;

    // False when the file could not be written; the file is then unchanged.
    [[nodiscard]] bool schreiben(const QString& abschnitt, const QString& schluessel,
                                 const QString& wert);

private:
    QString pfad_;
};

} // namespace drehen
