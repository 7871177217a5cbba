#include "app/ini_datei.h"

#include "common/cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace drehen {

namespace {

// One line of the file as it stands: its bytes without the line ending, and the ending itself
// ("\r\n", "\n", or empty for a last line without one). A lone "\r" stays in the content.
struct Zeile {
    QByteArray inhalt;
    QByteArray ende;
};

enum class Art { Sonstige, Abschnitt, Eintrag };

// What a line means. Names are case-folded for comparison; `schluessel` keeps the spelling.
struct Bedeutung {
    Art art = Art::Sonstige;
    QString name;       // Abschnitt: folded section name; Eintrag: folded key name
    QString schluessel; // Eintrag: the key as written
    QString wert;       // Eintrag: trimmed, one pair of surrounding quotes removed
};

bool istLeerraum(QChar c) {
    // Blanks and tabs; a stray carriage return (e.g. "\r\r\n") counts as well.
    return c == u' ' || c == u'\t' || c == u'\r';
}

QString beschnitten(const QString& text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && istLeerraum(text[anfang])) {
        ++anfang;
    }
    while (ende > anfang && istLeerraum(text[ende - 1])) {
        --ende;
    }
    return text.mid(anfang, ende - anfang);
}

QString ohneAnfuehrungszeichen(const QString& wert) {
    if (wert.size() >= 2 && wert.front() == wert.back() &&
        (wert.front() == u'"' || wert.front() == u'\'')) {
        return wert.mid(1, wert.size() - 2);
    }
    return wert;
}

// A name as the file will hold it: trimmed and through Windows-1252, so that a character the code
// page lacks compares as the "?" that was written for it.
QString gefalteterName(const QString& name) {
    return fromCp1252(toCp1252(beschnitten(name))).toCaseFolded();
}

Bedeutung deute(const QByteArray& inhalt) {
    const QString text = beschnitten(fromCp1252(inhalt));
    Bedeutung b;
    if (text.isEmpty() || text.front() == u';') {
        return b;
    }
    if (text.front() == u'[') {
        // As Windows: the name runs to the last "]"; without one the line is an ordinary line.
        const qsizetype schluss = text.lastIndexOf(u']');
        if (schluss > 0) {
            b.art = Art::Abschnitt;
            b.name = beschnitten(text.mid(1, schluss - 1)).toCaseFolded();
            return b;
        }
    }
    const qsizetype gleich = text.indexOf(u'=');
    if (gleich < 0) {
        return b;
    }
    b.art = Art::Eintrag;
    b.schluessel = beschnitten(text.left(gleich));
    b.name = b.schluessel.toCaseFolded();
    b.wert = ohneAnfuehrungszeichen(beschnitten(text.mid(gleich + 1)));
    return b;
}

std::vector<Zeile> zerlege(const QByteArray& daten) {
    std::vector<Zeile> zeilen;
    qsizetype anfang = 0;
    while (anfang < daten.size()) {
        const qsizetype lf = daten.indexOf('\n', anfang);
        if (lf < 0) {
            zeilen.push_back({daten.mid(anfang), QByteArray()});
            break;
        }
        const bool crlf = lf > anfang && daten[lf - 1] == '\r';
        const qsizetype inhaltEnde = crlf ? lf - 1 : lf;
        zeilen.push_back({daten.mid(anfang, inhaltEnde - anfang),
                          crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n")});
        anfang = lf + 1;
    }
    return zeilen;
}

// LF when the file already ends its lines with LF alone, CRLF otherwise (and for a new file).
QByteArray zeilenendeFuer(const std::vector<Zeile>& zeilen) {
    bool lf = false;
    for (const Zeile& z : zeilen) {
        if (z.ende == "\r\n") {
            return QByteArrayLiteral("\r\n");
        }
        lf = lf || z.ende == "\n";
    }
    return lf ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
}

// Where the section and the key stand: the first matching section, the first matching key in it.
struct Fundstelle {
    std::optional<std::size_t> abschnitt; // line of the "[...]" header
    std::size_t abschnittEnde = 0;        // one past the section's last line
    std::optional<std::size_t> eintrag;   // line of the key
    Bedeutung eintragBedeutung;
};

Fundstelle suche(const std::vector<Zeile>& zeilen, const QString& abschnitt,
                 const QString& schluessel) {
    const QString gesuchterAbschnitt = gefalteterName(abschnitt);
    const QString gesuchterSchluessel = gefalteterName(schluessel);
    Fundstelle f;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        Bedeutung b = deute(zeilen[i].inhalt);
        if (!f.abschnitt) {
            if (b.art == Art::Abschnitt && b.name == gesuchterAbschnitt) {
                f.abschnitt = i;
                f.abschnittEnde = zeilen.size();
            }
            continue;
        }
        if (b.art == Art::Abschnitt) {
            f.abschnittEnde = i;
            break;
        }
        if (b.art == Art::Eintrag && !f.eintrag && b.name == gesuchterSchluessel) {
            f.eintrag = i;
            f.eintragBedeutung = std::move(b);
        }
    }
    return f;
}

std::optional<QByteArray> leseDatei(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return datei.readAll();
}

bool enthaeltZeilenumbruch(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

int hexZiffer(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// The leading optional sign and decimal digits, or "0x"/"0X" and hexadecimal digits, as
// GetPrivateProfileInt reads them: whatever follows is ignored, no digits at all give 0.
// Values beyond the range of long long are clamped to it.
long long alsGanzzahl(const QString& wert) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    qsizetype i = 0;
    if (wert.size() >= 2 && wert[0] == u'0' && (wert[1] == u'x' || wert[1] == u'X')) {
        unsigned long long zahl = 0;
        for (i = 2; i < wert.size(); ++i) {
            const int ziffer = hexZiffer(wert[i]);
            if (ziffer < 0) {
                break;
            }
            if (zahl > (static_cast<unsigned long long>(kMax) >> 4)) {
                return kMax;
            }
            zahl = (zahl << 4) | static_cast<unsigned long long>(ziffer);
        }
        return zahl > static_cast<unsigned long long>(kMax) ? kMax : static_cast<long long>(zahl);
    }
    bool negativ = false;
    if (i < wert.size() && (wert[i] == u'-' || wert[i] == u'+')) {
        negativ = wert[i] == u'-';
        ++i;
    }
    // Accumulated negatively so that the most negative value fits.
    long long zahl = 0;
    for (; i < wert.size() && wert[i] >= u'0' && wert[i] <= u'9'; ++i) {
        const int ziffer = wert[i].unicode() - u'0';
        if (zahl < (kMin + ziffer) / 10) {
            return negativ ? kMin : kMax;
        }
        zahl = zahl * 10 - ziffer;
    }
    if (negativ) {
        return zahl;
    }
    return zahl == kMin ? kMax : -zahl;
}

} // namespace

IniDatei::IniDatei(QString pfad) : pfad_(std::move(pfad)) {}

QString IniDatei::lesen(const QString& abschnitt, const QString& schluessel,
                        const QString& vorgabe) const {
    const std::optional<QByteArray> daten = leseDatei(pfad_);
    if (!daten) {
        return vorgabe;
    }
    const Fundstelle f = suche(zerlege(*daten), abschnitt, schluessel);
    return f.eintrag ? f.eintragBedeutung.wert : vorgabe;
}

long long IniDatei::leseGanzzahl(const QString& abschnitt, const QString& schluessel,
                                 long long vorgabe) const {
    const std::optional<QByteArray> daten = leseDatei(pfad_);
    if (!daten) {
        return vorgabe;
    }
    const Fundstelle f = suche(zerlege(*daten), abschnitt, schluessel);
    // As GetPrivateProfileInt: an absent key or an empty value gives the default.
    if (!f.eintrag || f.eintragBedeutung.wert.isEmpty()) {
        return vorgabe;
    }
    return alsGanzzahl(f.eintragBedeutung.wert);
}

bool IniDatei::schreiben(const QString& abschnitt, const QString& schluessel, const QString& wert) {
    const QString name = beschnitten(schluessel);
    // Refused rather than written: lines that would not read back as this section and key.
    if (enthaeltZeilenumbruch(abschnitt) || enthaeltZeilenumbruch(wert) ||
        enthaeltZeilenumbruch(schluessel) || name.isEmpty() || name.contains(u'=') ||
        name.front() == u';' || name.front() == u'[') {
        return false;
    }

    QByteArray alt;
    if (QFile::exists(pfad_)) {
        std::optional<QByteArray> gelesen = leseDatei(pfad_);
        if (!gelesen) {
            return false; // never overwrite what we could not read
        }
        alt = std::move(*gelesen);
    }

    std::vector<Zeile> zeilen = zerlege(alt);
    const QByteArray nl = zeilenendeFuer(zeilen);
    const Fundstelle f = suche(zeilen, abschnitt, schluessel);
    const QByteArray eintrag = toCp1252(name) + '=' + toCp1252(wert);

    // A new line goes after `nach`; that line gets a line ending first if it has none.
    const auto einfuegen = [&](std::size_t nach, std::vector<QByteArray> neu) {
        if (zeilen[nach].ende.isEmpty()) {
            zeilen[nach].ende = nl;
        }
        auto stelle = zeilen.begin() + static_cast<std::ptrdiff_t>(nach + 1);
        for (QByteArray& inhalt : neu) {
            stelle = zeilen.insert(stelle, Zeile{std::move(inhalt), nl}) + 1;
        }
    };

    if (f.eintrag) {
        // The key keeps its spelling from the file; the line keeps its own line ending.
        zeilen[*f.eintrag].inhalt = toCp1252(f.eintragBedeutung.schluessel) + '=' + toCp1252(wert);
    } else if (f.abschnitt) {
        std::size_t letzte = *f.abschnitt;
        for (std::size_t i = *f.abschnitt + 1; i < f.abschnittEnde; ++i) {
            if (!beschnitten(fromCp1252(zeilen[i].inhalt)).isEmpty()) {
                letzte = i;
            }
        }
        einfuegen(letzte, {eintrag});
    } else {
        const QByteArray kopf = '[' + toCp1252(beschnitten(abschnitt)) + ']';
        if (zeilen.empty()) {
            zeilen.push_back({kopf, nl});
            zeilen.push_back({eintrag, nl});
        } else {
            einfuegen(zeilen.size() - 1, {kopf, eintrag});
        }
    }

    QByteArray neu;
    neu.reserve(alt.size() + eintrag.size() + 64);
    for (const Zeile& z : zeilen) {
        neu += z.inhalt;
        neu += z.ende;
    }

    QSaveFile datei(pfad_);
    if (!datei.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Qt 6.4's commit() renames the temporary file even when flushing its buffer failed (seen
    // with a full disk or file size limit: the file came out cut short), so flush first and
    // check it ourselves.
    if (datei.write(neu) != neu.size() || !datei.flush()) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}

} // namespace drehen
