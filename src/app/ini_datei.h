#pragma once

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace drehen {

struct IniInhalt;

// One reading of the settings file, parsed once: every key is answered from memory.
class IniStand {
public:
    IniStand(); // no file: every read gives the default

    QString lesen(const QString& abschnitt, const QString& schluessel,
                  const QString& vorgabe) const;
    // See IniDatei::leseGanzzahl.
    long long leseGanzzahl(const QString& abschnitt, const QString& schluessel,
                           long long vorgabe) const;

private:
    friend class IniDatei;
    explicit IniStand(std::shared_ptr<const IniInhalt> inhalt);
    std::shared_ptr<const IniInhalt> inhalt_;
};

// One key to write.
struct IniEintrag {
    QString abschnitt;
    QString schluessel;
    QString wert;
};

// The settings file with the semantics of the Windows profile functions: a read looks up one key
// (section and key names compared without regard to case, the caller's default when the file,
// section or key is absent); a write creates what is missing and leaves every other line,
// comment and line ending as it was. Names and values are stored in Windows-1252. Every save
// replaces the file through a temporary file and a rename, so the file on disk is always the
// old or the new one, whole.
class IniDatei {
public:
    explicit IniDatei(QString pfad);

    const QString& pfad() const { return pfad_; }

    // Reads and parses the file once; for loading many keys.
    IniStand laden() const;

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

    // All keys in one replace of the file, in their order (a later write of the same key wins).
    // One key that cannot be written refuses the whole save.
    [[nodiscard]] bool schreibenAlle(const std::vector<IniEintrag>& eintraege);

private:
    std::shared_ptr<const IniInhalt> inhaltFuer(QByteArray roh) const;

    QString pfad_;
    // The last parse, used again while the file holds the same bytes.
    mutable std::mutex zuletztSperre_;
    mutable std::shared_ptr<const IniInhalt> zuletzt_;
};

} // namespace drehen
