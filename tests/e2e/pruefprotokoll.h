#pragma once

// The probe's line protocol, shared by the probe and the tests that drive it: one command a
// line, one answer a line, fields separated by tabs. Inside a field, backslash, tab, line feed
// and carriage return are escaped, so a box's multi-line text stays on one line.

#include <QString>
#include <QStringList>

namespace drehen::pruefung {

inline const QString antwortOk = QStringLiteral("ok");
inline const QString antwortFehler = QStringLiteral("fehler");

inline QString feldKodieren(const QString& feld) {
    QString kodiert;
    kodiert.reserve(feld.size());
    for (const QChar c : feld) {
        switch (c.unicode()) {
        case u'\\':
            kodiert += QStringLiteral("\\\\");
            break;
        case u'\t':
            kodiert += QStringLiteral("\\t");
            break;
        case u'\n':
            kodiert += QStringLiteral("\\n");
            break;
        case u'\r':
            kodiert += QStringLiteral("\\r");
            break;
        default:
            kodiert += c;
        }
    }
    return kodiert;
}

inline QString feldDekodieren(const QString& feld) {
    QString klar;
    klar.reserve(feld.size());
    for (qsizetype i = 0; i < feld.size(); ++i) {
        if (feld[i] != u'\\' || i + 1 == feld.size()) {
            klar += feld[i];
            continue;
        }
        switch (feld[++i].unicode()) {
        case u't':
            klar += u'\t';
            break;
        case u'n':
            klar += u'\n';
            break;
        case u'r':
            klar += u'\r';
            break;
        default:
            klar += feld[i];
        }
    }
    return klar;
}

inline QString zeileKodieren(const QStringList& felder) {
    QStringList kodiert;
    for (const QString& f : felder) {
        kodiert.append(feldKodieren(f));
    }
    return kodiert.join(u'\t');
}

inline QStringList zeileDekodieren(const QString& zeile) {
    QStringList felder;
    for (const QString& f : zeile.split(u'\t')) {
        felder.append(feldDekodieren(f));
    }
    return felder;
}

} // namespace drehen::pruefung
