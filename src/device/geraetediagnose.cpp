#include "device/geraetediagnose.h"

#include <algorithm>

namespace drehen {

namespace {

using namespace std::chrono_literals;

constexpr auto Ratenfenster = 2s;
constexpr auto Mindestdauer = 500ms;
constexpr char hexziffern[] = "0123456789ABCDEF";

void zeichenAnhaengen(QString& text, unsigned char c) {
    switch (c) {
    case '\r':
        text += QStringLiteral("\\r");
        return;
    case '\n':
        text += QStringLiteral("\\n\n");
        return;
    case '\t':
        text += QStringLiteral("\\t");
        return;
    case '\\':
        text += QStringLiteral("\\\\");
        return;
    default:
        break;
    }
    if (c >= 0x20 && c < 0x7F) {
        text += QLatin1Char(static_cast<char>(c));
        return;
    }
    text += QStringLiteral("\\x");
    text += QLatin1Char(hexziffern[c >> 4]);
    text += QLatin1Char(hexziffern[c & 0x0F]);
}

} // namespace

QString lesbar(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() * 2));
    for (const char c : bytes) {
        zeichenAnhaengen(text, static_cast<unsigned char>(c));
    }
    return text;
}

Diagnosestand Diagnosemessung::messen(const ReceiveCounters& zaehler, const QString& geraetepfad,
                                      const Geraetewahl& wahl, Zeitpunkt jetzt) {
    Diagnosestand s;
    s.geraetepfad = geraetepfad;
    s.art = wahl.art;
    s.baud = zaehler.baud.load(std::memory_order_relaxed);
    s.bytes = zaehler.bytesReceived.load(std::memory_order_relaxed);
    if (wahl.art == Geraeteart::Adapter) {
        s.ungueltig = zaehler.ungueltig.load(std::memory_order_relaxed);
    }
    s.zeile = lesbar(zaehler.zeile.letzte(Diagnosezeichen));

    Probe probe{jetzt, {}};
    for (std::size_t k = 0; k < s.kanaele.size(); ++k) {
        probe.berichte[k] = zaehler.kanaele[k].berichte.load(std::memory_order_relaxed);
    }
    // Counters set back (the port opened anew) start the rates over.
    for (std::size_t k = 0; k < probe.berichte.size() && !proben_.empty(); ++k) {
        if (probe.berichte[k] < proben_.back().berichte[k]) {
            proben_.clear();
        }
    }
    proben_.push_back(probe);
    // The newest look that is a whole window old stays: a silence shows as a rate of 0.
    while (proben_.size() > 1 && jetzt - proben_[1].zeit >= Ratenfenster) {
        proben_.pop_front();
    }
    const Probe& erste = proben_.front();
    const double sekunden = std::chrono::duration<double>(jetzt - erste.zeit).count();

    for (std::size_t k = 0; k < s.kanaele.size(); ++k) {
        Diagnosekanal& kanal = s.kanaele[k];
        kanal.name = wahl.art == Geraeteart::Adapter ? kanalbuchstabeText(wahl.kanalbuchstaben[k])
                                                     : QString::number(k + 1);
        if (probe.berichte[k] == 0) {
            continue;
        }
        kanal.roh = zaehler.kanaele[k].roh.load(std::memory_order_relaxed);
        const Zeitpunkt zuletzt{
            std::chrono::nanoseconds(zaehler.kanaele[k].zuletzt.load(std::memory_order_relaxed))};
        kanal.alter =
            std::max(0ms, std::chrono::duration_cast<std::chrono::milliseconds>(jetzt - zuletzt));
        if (jetzt - erste.zeit >= Mindestdauer) {
            kanal.jeSekunde = static_cast<double>(probe.berichte[k] - erste.berichte[k]) / sekunden;
        }
    }
    return s;
}

} // namespace drehen
