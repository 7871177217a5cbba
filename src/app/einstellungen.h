#pragma once

#include "device/geraetewahl.h"
#include "model/anzeigekonfiguration.h"
#include "model/messzustand.h"

#include <QString>
#include <array>

namespace drehen {

class IniDatei;

// The texts of the settings file as the start-up reads them; "Error" marks an absent key.
struct GeleseneEinstellungen {
    QString com;
    Geraetewahl geraetewahl; // absent keys give the box and the adapter's defaults
    QString anzeigemodus;
    bool durchmesser = true;
    std::array<QString, Achsanzahl> achsnamen;
    std::array<QString, 6> zaehlrichtungen; // Normal X, Y, Z, then Umkehr X, Y, Z
    std::array<QString, Achsanzahl> refverschiebung;
    std::array<QString, Achsanzahl> periodenlaenge;
    std::array<QString, Achsanzahl> nachkommastellen;
    // [Anzeige] keys the Windows version does not know; absent or unreadable gives the default.
    Einheit einheit = Einheit::Millimeter;
    std::array<bool, Achsanzahl> inkrementell{};
    double zielband = 1.0;
    bool zielton = false;
    std::array<bool, Achsanzahl> glaettung{}; // off unless set
};

// What a save writes, in the file's terms.
struct ZuSpeichernde {
    std::array<QString, 4> versionsinfo; // comment, library version, file version, product version
    QString anzeigemodus;
    bool durchmesser = true;
    std::array<QString, Achsanzahl> achsnamen;
    std::int32_t com = 0;
    QString schnittstelleninfo;
    Geraetewahl geraetewahl;
    std::array<bool, 6> zaehlrichtungen{}; // Normal X, Y, Z, then Umkehr X, Y, Z
    std::array<QString, Achsanzahl> refverschiebung;
    std::array<QString, Achsanzahl> periodenlaenge;
    std::array<QString, Achsanzahl> nachkommastellen;
    Einheit einheit = Einheit::Millimeter;
    std::array<bool, Achsanzahl> inkrementell{};
    double zielband = 1.0;
    bool zielton = false;
    std::array<bool, Achsanzahl> glaettung{};
};

inline const QString fehlenderSchluessel = QStringLiteral("Error");

// One read of the file. Its numbers read alike under every locale: a "," or "." in them becomes
// `dezimaltrenner`.
GeleseneEinstellungen einstellungenLesen(const IniDatei& ini, QChar dezimaltrenner);
// The COM key alone, as it stands now; fehlenderSchluessel where it is missing.
QString gespeicherterPort(const IniDatei& ini);

// Writes every key, in the fixed order, in one replace of the file; false and the file unchanged
// when it cannot be written.
bool einstellungenSchreiben(IniDatei& ini, const ZuSpeichernde& werte);

// A whole number as the settings use it: decimal, or hexadecimal with "0x" or "$"; none when
// the text is not such a number.
std::optional<long long> einstellungsGanzzahl(const QString& text);

// The COM number of a "COM" text: 0 when absent or not a whole number in range.
std::int32_t comNummer(const QString& text);

} // namespace drehen
