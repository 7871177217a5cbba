#include "app/ini_datei.h"

#include "common/cp1252.h"
#include "common/dateiersatz.h"

#include <QHash>
#include <QIODevice>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace drehen {

namespace {

enum class Ende : std::uint8_t { Keins, Lf, CrLf };

// One line of the file as it stands: where its bytes are, without the line ending, and the
// ending itself. A lone "\r" stays in the content.
struct Zeile {
    qsizetype anfang = 0;
    qsizetype laenge = 0;
    Ende ende = Ende::Keins;

    qsizetype naechste() const {
        return anfang + laenge + (ende == Ende::CrLf ? 2 : ende == Ende::Lf ? 1 : 0);
    }
};

// The line that starts at `anfang`.
Zeile zeileAb(const QByteArray& roh, qsizetype anfang) {
    const char* daten = roh.constData();
    const auto* nl = static_cast<const char*>(
        std::memchr(daten + anfang, '\n', static_cast<std::size_t>(roh.size() - anfang)));
    if (nl == nullptr) {
        return {anfang, roh.size() - anfang, Ende::Keins};
    }
    const qsizetype lf = nl - daten;
    const bool mitCr = lf > anfang && daten[lf - 1] == '\r';
    return {anfang, (mitCr ? lf - 1 : lf) - anfang, mitCr ? Ende::CrLf : Ende::Lf};
}

bool istLeerraum(char16_t c) {
    // Blanks and tabs; a stray carriage return (e.g. "\r\r\n") counts as well.
    return c == u' ' || c == u'\t' || c == u'\r';
}

QString beschnitten(const QString& text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && istLeerraum(text[anfang].unicode())) {
        ++anfang;
    }
    while (ende > anfang && istLeerraum(text[ende - 1].unicode())) {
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

QString dekodiert(const char* daten, qsizetype laenge) {
    return fromCp1252(QByteArray::fromRawData(daten, laenge));
}

// The line's bytes without blanks around; Windows-1252 keeps these ASCII bytes as they are.
std::pair<const char*, qsizetype> ohneRand(const char* daten, qsizetype laenge) {
    while (laenge > 0 && istLeerraum(static_cast<unsigned char>(*daten))) {
        ++daten;
        --laenge;
    }
    while (laenge > 0 && istLeerraum(static_cast<unsigned char>(daten[laenge - 1]))) {
        --laenge;
    }
    return {daten, laenge};
}

enum class Art { Leer, Sonstige, Abschnitt, Eintrag };

// What a line means. Names are case-folded for comparison; `schluessel` keeps the spelling.
struct Bedeutung {
    Art art = Art::Leer;
    QString name;               // Abschnitt: folded section name; Eintrag: folded key name
    QString schluessel;         // Eintrag: the key as written
    const char* wert = nullptr; // Eintrag: the bytes after "=", decoded only when read
    qsizetype wertLaenge = 0;
};

Bedeutung deute(const char* roh, qsizetype rohLaenge) {
    const auto [text, laenge] = ohneRand(roh, rohLaenge);
    Bedeutung b;
    if (laenge == 0) {
        return b;
    }
    b.art = Art::Sonstige;
    if (text[0] == ';') {
        return b;
    }
    if (text[0] == '[') {
        // As Windows: the name runs to the last "]"; without one the line is an ordinary line.
        qsizetype schluss = laenge - 1;
        while (schluss > 0 && text[schluss] != ']') {
            --schluss;
        }
        if (schluss > 0) {
            b.art = Art::Abschnitt;
            b.name = beschnitten(dekodiert(text + 1, schluss - 1)).toCaseFolded();
            return b;
        }
    }
    const auto* gleich = static_cast<const char*>(std::memchr(text, '=', std::size_t(laenge)));
    if (gleich == nullptr) {
        return b;
    }
    b.art = Art::Eintrag;
    b.schluessel = beschnitten(dekodiert(text, gleich - text));
    b.name = b.schluessel.toCaseFolded();
    b.wert = gleich + 1;
    b.wertLaenge = laenge - (gleich + 1 - text);
    return b;
}

struct NamensHash {
    std::size_t operator()(const QString& s) const { return qHash(s); }
};

QString wertVon(const Bedeutung& b) {
    return ohneAnfuehrungszeichen(beschnitten(dekodiert(b.wert, b.wertLaenge)));
}

} // namespace

// The file parsed once: where the first of each section stands. The keys of a section are looked
// up only when it is first asked for, so a huge section nobody reads costs no more than reading
// its bytes. Places are byte offsets into the file as read.
struct IniInhalt {
    struct Abschnitt {
        Zeile kopf;
        qsizetype ende = 0; // one past its last line
        Zeile letzte;       // the last line of the section that is not blank
        mutable std::once_flag schluesselGelesen;
        mutable QHash<QString, Zeile> schluessel;
    };

    QByteArray roh;
    QByteArray zeilenende; // for new lines
    std::unordered_map<QString, Abschnitt, NamensHash> abschnitte;

    explicit IniInhalt(QByteArray daten);

    Bedeutung deuteZeile(const Zeile& z) const {
        return deute(roh.constData() + z.anfang, z.laenge);
    }
    const Abschnitt* abschnitt(const QString& gefaltet) const {
        const auto a = abschnitte.find(gefaltet);
        return a == abschnitte.end() ? nullptr : &a->second;
    }
    // The first line of the key in the section.
    std::optional<Zeile> eintrag(const Abschnitt& a, const QString& gefaltet) const {
        std::call_once(a.schluesselGelesen, [&] {
            for (qsizetype pos = a.kopf.naechste(); pos < a.ende;) {
                const Zeile z = zeileAb(roh, pos);
                const Bedeutung b = deuteZeile(z);
                if (b.art == Art::Eintrag && !a.schluessel.contains(b.name)) {
                    a.schluessel.insert(b.name, z);
                }
                pos = z.naechste();
            }
        });
        const auto s = a.schluessel.constFind(gefaltet);
        return s == a.schluessel.cend() ? std::nullopt : std::optional<Zeile>(*s);
    }
    std::optional<Zeile> eintrag(const QString& abschnittName, const QString& schluessel) const {
        const Abschnitt* a = abschnitt(gefalteterName(abschnittName));
        return a == nullptr ? std::nullopt : eintrag(*a, gefalteterName(schluessel));
    }
};

namespace {

// What a line is, as far as finding sections needs: decoding waits for lines that are asked for.
Art artVon(const char* roh, qsizetype rohLaenge) {
    const auto [text, laenge] = ohneRand(roh, rohLaenge);
    if (laenge == 0) {
        return Art::Leer;
    }
    if (text[0] == '[' && std::memchr(text + 1, ']', std::size_t(laenge - 1)) != nullptr) {
        return Art::Abschnitt;
    }
    return Art::Sonstige;
}

} // namespace

IniInhalt::IniInhalt(QByteArray daten) : roh(std::move(daten)) {
    bool crlf = false;
    bool lf = false;
    Abschnitt* aktuell = nullptr; // null outside a section and in a repeated one
    for (qsizetype pos = 0; pos < roh.size();) {
        const Zeile z = zeileAb(roh, pos);
        crlf = crlf || z.ende == Ende::CrLf;
        lf = lf || z.ende == Ende::Lf;
        const Art art = artVon(roh.constData() + z.anfang, z.laenge);
        if (art == Art::Abschnitt) {
            if (aktuell != nullptr) {
                aktuell->ende = pos;
            }
            const auto [ort, neu] = abschnitte.try_emplace(deuteZeile(z).name);
            aktuell = neu ? &ort->second : nullptr;
            if (aktuell != nullptr) {
                aktuell->kopf = z;
                aktuell->letzte = z;
            }
        } else if (aktuell != nullptr && art != Art::Leer) {
            aktuell->letzte = z;
        }
        pos = z.naechste();
    }
    if (aktuell != nullptr) {
        aktuell->ende = roh.size();
    }
    // LF when the file already ends its lines with LF alone, CRLF otherwise (and for a new file).
    zeilenende = (lf && !crlf) ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
}

namespace {

// Nothing but a regular file is read, and none waits: a FIFO under this name reads as no file.
std::optional<QByteArray> leseDatei(const QString& pfad) {
    Dateilesung lesung = dateiLesen(pfad);
    if (lesung.stand != Dateilesung::Stand::Gelesen) {
        return std::nullopt;
    }
    return std::move(lesung.inhalt);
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

// The writes of one save, kept beside the lines they change; the file is then written as the
// unchanged stretches between them, block by block.
class Bearbeitung {
public:
    explicit Bearbeitung(const IniInhalt& inhalt) : i_(inhalt) {}

    void setzen(const IniEintrag& e) {
        const QString abschnitt = gefalteterName(e.abschnitt);
        const QString schluessel = gefalteterName(e.schluessel);
        const QByteArray zeile = toCp1252(beschnitten(e.schluessel)) + '=' + toCp1252(e.wert);
        const IniInhalt::Abschnitt* a = i_.abschnitt(abschnitt);
        if (a == nullptr) {
            neuerAbschnitt(e.abschnitt, abschnitt, schluessel, zeile, e.wert);
            return;
        }
        if (const auto s = i_.eintrag(*a, schluessel)) {
            // The key keeps its spelling from the file; the line keeps its own line ending.
            aenderung(*s).ersatz = toCp1252(i_.deuteZeile(*s).schluessel) + '=' + toCp1252(e.wert);
            return;
        }
        auto& neue = eingefuegt_[abschnitt];
        std::vector<QByteArray>& danach = aenderung(a->letzte).danach;
        if (const auto s = neue.constFind(schluessel); s != neue.cend()) {
            danach[*s] = mitWert(danach[*s], e.wert);
        } else {
            neue.insert(schluessel, danach.size());
            danach.push_back(zeile);
        }
    }

    // False when a write failed.
    bool schreiben(QIODevice& ziel) {
        bool ok = true;
        const auto block = [&](const char* daten, qsizetype laenge) {
            ok = ok && (laenge == 0 || ziel.write(daten, laenge) == laenge);
        };
        const auto text = [&](const QByteArray& b) { block(b.constData(), b.size()); };
        const QByteArray& roh = i_.roh;
        const QByteArray& nl = i_.zeilenende;
        if (!neue_.empty() && !roh.isEmpty()) {
            aenderung(zeileVor(roh.size())); // the last line may need an ending before them
        }
        qsizetype pos = 0;
        for (const auto& [anfang, a] : aenderungen_) {
            block(roh.constData() + pos, anfang - pos);
            if (a.ersatz) {
                text(*a.ersatz);
            } else {
                block(roh.constData() + anfang, a.zeile.laenge);
            }
            const bool folgt =
                !a.danach.empty() || (a.zeile.naechste() == roh.size() && !neue_.empty());
            if (a.zeile.ende != Ende::Keins) {
                block(roh.constData() + anfang + a.zeile.laenge,
                      a.zeile.naechste() - anfang - a.zeile.laenge);
            } else if (folgt) {
                text(nl);
            }
            for (const QByteArray& n : a.danach) {
                text(n + nl);
            }
            pos = a.zeile.naechste();
        }
        block(roh.constData() + pos, roh.size() - pos);
        for (const NeuerAbschnitt& n : neue_) {
            text(n.kopf + nl);
            for (const auto& eintrag : n.eintraege) {
                text(eintrag.second + nl);
            }
        }
        return ok;
    }

private:
    struct Aenderung {
        Zeile zeile;
        std::optional<QByteArray> ersatz;
        std::vector<QByteArray> danach;
    };
    struct NeuerAbschnitt {
        QString name;
        QByteArray kopf;
        std::vector<std::pair<QString, QByteArray>> eintraege;
    };

    Aenderung& aenderung(const Zeile& z) {
        Aenderung& a = aenderungen_[z.anfang];
        a.zeile = z;
        return a;
    }

    // The line that ends at `ende` (one past its line ending).
    Zeile zeileVor(qsizetype ende) const {
        const QByteArray& roh = i_.roh;
        qsizetype anfang = ende;
        if (anfang > 0 && roh[anfang - 1] == '\n') {
            --anfang;
        }
        while (anfang > 0 && roh[anfang - 1] != '\n') {
            --anfang;
        }
        return zeileAb(roh, anfang);
    }

    // A line written in this save, with a new value: the key keeps its first spelling.
    static QByteArray mitWert(const QByteArray& zeile, const QString& wert) {
        return zeile.left(zeile.indexOf('=') + 1) + toCp1252(wert);
    }

    void neuerAbschnitt(const QString& geschrieben, const QString& abschnitt,
                        const QString& schluessel, const QByteArray& zeile, const QString& wert) {
        for (NeuerAbschnitt& a : neue_) {
            if (a.name != abschnitt) {
                continue;
            }
            for (auto& eintrag : a.eintraege) {
                if (eintrag.first == schluessel) {
                    eintrag.second = mitWert(eintrag.second, wert);
                    return;
                }
            }
            a.eintraege.emplace_back(schluessel, zeile);
            return;
        }
        neue_.push_back(
            {abschnitt, '[' + toCp1252(beschnitten(geschrieben)) + ']', {{schluessel, zeile}}});
    }

    const IniInhalt& i_;
    std::map<qsizetype, Aenderung> aenderungen_; // by the line's first byte, in file order
    QHash<QString, QHash<QString, std::size_t>> eingefuegt_; // section -> key -> place in danach
    std::vector<NeuerAbschnitt> neue_;
};

bool schreibbar(const IniEintrag& e) {
    const QString name = beschnitten(e.schluessel);
    // Refused rather than written: lines that would not read back as this section and key.
    return !enthaeltZeilenumbruch(e.abschnitt) && !enthaeltZeilenumbruch(e.wert) &&
           !enthaeltZeilenumbruch(e.schluessel) && !name.isEmpty() && !name.contains(u'=') &&
           name.front() != u';' && name.front() != u'[';
}

} // namespace

IniStand::IniStand() = default;

IniStand::IniStand(std::shared_ptr<const IniInhalt> inhalt) : inhalt_(std::move(inhalt)) {}

QString IniStand::lesen(const QString& abschnitt, const QString& schluessel,
                        const QString& vorgabe) const {
    if (!inhalt_) {
        return vorgabe;
    }
    const auto zeile = inhalt_->eintrag(abschnitt, schluessel);
    return zeile ? wertVon(inhalt_->deuteZeile(*zeile)) : vorgabe;
}

long long IniStand::leseGanzzahl(const QString& abschnitt, const QString& schluessel,
                                 long long vorgabe) const {
    const QString wert = lesen(abschnitt, schluessel, QString());
    // As GetPrivateProfileInt: an absent key or an empty value gives the default.
    return wert.isEmpty() ? vorgabe : alsGanzzahl(wert);
}

IniDatei::IniDatei(QString pfad) : pfad_(std::move(pfad)) {}

std::shared_ptr<const IniInhalt> IniDatei::inhaltFuer(QByteArray roh) const {
    {
        const std::lock_guard sperre(zuletztSperre_);
        if (zuletzt_ && zuletzt_->roh == roh) {
            return zuletzt_;
        }
    }
    auto inhalt = std::make_shared<const IniInhalt>(std::move(roh));
    const std::lock_guard sperre(zuletztSperre_);
    zuletzt_ = inhalt;
    return inhalt;
}

IniStand IniDatei::laden() const {
    std::optional<QByteArray> daten = leseDatei(pfad_);
    if (!daten) {
        return IniStand();
    }
    return IniStand(inhaltFuer(std::move(*daten)));
}

QString IniDatei::lesen(const QString& abschnitt, const QString& schluessel,
                        const QString& vorgabe) const {
    return laden().lesen(abschnitt, schluessel, vorgabe);
}

long long IniDatei::leseGanzzahl(const QString& abschnitt, const QString& schluessel,
                                 long long vorgabe) const {
    return laden().leseGanzzahl(abschnitt, schluessel, vorgabe);
}

bool IniDatei::schreiben(const QString& abschnitt, const QString& schluessel, const QString& wert) {
    return schreibenAlle({{abschnitt, schluessel, wert}});
}

bool IniDatei::schreibenAlle(const std::vector<IniEintrag>& eintraege) {
    for (const IniEintrag& e : eintraege) {
        if (!schreibbar(e)) {
            return false;
        }
    }
    Dateilesung alt = dateiLesen(pfad_);
    if (alt.stand != Dateilesung::Stand::Gelesen && alt.stand != Dateilesung::Stand::Fehlt) {
        return false; // never overwrite what we could not read
    }
    const std::shared_ptr<const IniInhalt> inhalt = inhaltFuer(std::move(alt.inhalt));
    Bearbeitung bearbeitung(*inhalt);
    for (const IniEintrag& e : eintraege) {
        bearbeitung.setzen(e);
    }

    return !dateiErsetzenMit(
        pfad_, [&bearbeitung](QIODevice& ziel) { return bearbeitung.schreiben(ziel); });
}

} // namespace drehen
