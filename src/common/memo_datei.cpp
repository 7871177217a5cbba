#include "common/memo_datei.h"

#include "common/cp1252.h"
#include "common/dateiersatz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace drehen {

namespace {

constexpr qsizetype namensendung = 4; // ".tol", ".nul"

struct Markierung {
    MemoKodierung kodierung;
    QByteArrayView bytes;
    QStringConverter::Encoding qt;
};

constexpr std::array<Markierung, 3> markierungen{{
    {MemoKodierung::Utf8, QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {MemoKodierung::Utf16Le, QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {MemoKodierung::Utf16Be, QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
}};

const Markierung* markierungFuer(MemoKodierung kodierung) {
    for (const Markierung& m : markierungen) {
        if (m.kodierung == kodierung) {
            return &m;
        }
    }
    return nullptr;
}

bool inCp1252Darstellbar(const QString& text) {
    return fromCp1252(toCp1252(text)) == text;
}

bool beginntMitMarkierung(const QByteArray& bytes) {
    return std::any_of(markierungen.begin(), markierungen.end(),
                       [&bytes](const Markierung& m) { return bytes.startsWith(m.bytes); });
}

} // namespace

QString crlf(QStringView text) {
    QString aus;
    aus.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            aus += QStringLiteral("\r\n");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
        } else {
            aus += c;
        }
    }
    return aus;
}

Memotext memoDekodieren(const QByteArray& bytes) {
    for (const Markierung& m : markierungen) {
        if (bytes.startsWith(m.bytes)) {
            // The mark is already cut off; a U+FEFF after it belongs to the text.
            QStringDecoder decoder(m.qt, QStringConverter::Flag::Stateless |
                                             QStringConverter::Flag::ConvertInitialBom);
            const QString text = decoder.decode(QByteArrayView(bytes).sliced(m.bytes.size()));
            return {crlf(text), m.kodierung};
        }
    }
    return {crlf(fromCp1252(bytes)), MemoKodierung::Cp1252};
}

QByteArray memoKodieren(const Memotext& memo) {
    const QString text = crlf(memo.text);
    MemoKodierung kodierung = memo.kodierung;
    // Windows-1252 bytes that begin like a mark would be read back in that mark's encoding.
    if (kodierung == MemoKodierung::Cp1252 &&
        (!inCp1252Darstellbar(text) || beginntMitMarkierung(toCp1252(text)))) {
        kodierung = MemoKodierung::Utf8;
    }
    const Markierung* m = markierungFuer(kodierung);
    if (m == nullptr) {
        return toCp1252(text);
    }
    QStringEncoder encoder(m->qt, QStringConverter::Flag::Stateless);
    return m->bytes.toByteArray() + QByteArray(encoder.encode(text));
}

Memolesung memoLesen(const QString& pfad) {
    const Dateilesung lesung = dateiLesen(pfad);
    switch (lesung.stand) {
    case Dateilesung::Stand::Gelesen:
        return {Memostatus::Gelesen, memoDekodieren(lesung.inhalt), {}};
    case Dateilesung::Stand::Fehlt:
        return {Memostatus::Fehlt, {}, {}};
    case Dateilesung::Stand::KeineDatei: // a folder or a FIFO under this name is never replaced
    case Dateilesung::Stand::Unlesbar:
        break;
    }
    return {Memostatus::Unlesbar, {}, *lesung.fehler(pfad)};
}

Dateifehler memoSchreiben(const QString& pfad, const Memotext& memo) {
    return dateiErsetzen(pfad, memoKodieren(memo));
}

QString memostamm(const QString& tabellenpfad) {
    const QString name = QFileInfo(tabellenpfad).fileName();
    return name.size() > namensendung ? name.left(name.size() - namensendung) : QString();
}

QString memodateiPfad(const QString& tabellenpfad, QStringView kennung, int nummer) {
    const QString name =
        memostamm(tabellenpfad) % kennung % QString::number(nummer) % QStringLiteral(".mem");
    return QFileInfo(tabellenpfad).dir().filePath(name);
}

Memoladebericht memosLaden(const QString& tabellenpfad, QStringView kennung, Memos& memos) {
    Memoladebericht bericht;
    if (memostamm(tabellenpfad).isEmpty()) {
        return bericht;
    }
    for (int n = 1; n <= Memoanzahl; ++n) {
        Memotext& memo = memos[static_cast<std::size_t>(n - 1)];
        const QString pfad = memodateiPfad(tabellenpfad, kennung, n);
        Memolesung lesung = memoLesen(pfad);
        switch (lesung.status) {
        case Memostatus::Gelesen:
            memo = std::move(lesung.memo);
            break;
        case Memostatus::Unlesbar:
            bericht.unlesbar.push_back(pfad);
            break;
        case Memostatus::Fehlt:
            if (Dateifehler fehler = memoSchreiben(pfad, memo)) {
                bericht.fehler = std::move(fehler);
                return bericht;
            }
            break;
        }
    }
    return bericht;
}

Dateifehler memosSpeichern(const QString& tabellenpfad, QStringView kennung, const Memos& memos) {
    for (int n = 1; n <= Memoanzahl; ++n) {
        if (Dateifehler fehler = memoSchreiben(memodateiPfad(tabellenpfad, kennung, n),
                                               memos[static_cast<std::size_t>(n - 1)])) {
            return fehler;
        }
    }
    return std::nullopt;
}

} // namespace drehen
