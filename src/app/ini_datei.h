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

    // Whole number, decimal (optional sign) or hexadecimal with "0x"/"0X"; the default when the
    // key is absent or its value empty. As GetPrivateProfileInt, a present value is read as far as
    // it holds digits: "12abc" gives 12, "1.5" gives 1, "abc" gives 0. Clamped to long long.
    long long leseGanzzahl(const QString& abschnitt, const QString& schluessel,
                           long long vorgabe) const;

    // False when the file could not be written; the file is then unchanged. Also false, without
    // touching the file, for a line break in any argument and for a key that is empty, contains
    // "=" or starts with ";" or "[", since such a line would not read back as this key.
    [[nodiscard]] bool schreiben(const QString& abschnitt, const QString& schluessel,
                                 const QString& wert);

private:
    QString pfad_;
};

} // namespace drehen
