#pragma once

// What the interface box understands and the rates it listens at: the program and the box
// simulator take them from here, so the two cannot drift apart.

#include <array>
#include <cstdint>

namespace drehen {

enum class Selvanebefehl : std::uint8_t {
    Kennung = 0x48,
    KennungFolge1 = 0x80,
    KennungFolge2 = 0x01,
    Start = 0x55,
    Referenz = 0x60, // then 0x60 + the channel, 1..3
};

constexpr std::uint8_t byteVon(Selvanebefehl befehl) {
    return static_cast<std::uint8_t>(befehl);
}

// Asked in two steps: the first byte, a pause, then the other two.
inline constexpr std::array<Selvanebefehl, 3> Kennungsanfrage{
    Selvanebefehl::Kennung, Selvanebefehl::KennungFolge1, Selvanebefehl::KennungFolge2};

inline constexpr int Selvanerate = 19200;
// Some boxes listen only at this rate.
inline constexpr int Selvaneersatzrate = 9600;

} // namespace drehen
