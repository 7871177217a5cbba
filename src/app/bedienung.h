#pragma once

#include <QSize>
#include <optional>

namespace drehen {

class IniDatei;

// How the program is worked: the mouse layout as designed, or the touch layout for a small
// screen without keyboard.
enum class Bedienung { Maus, Touch };

// [Anzeige] Bedienung: "Touch" or "Maus"; none while the user has never chosen. Any other
// value is the mouse layout, as chosen.
std::optional<Bedienung> bedienungLesen(const IniDatei& ini);
[[nodiscard]] bool bedienungSchreiben(IniDatei& ini, Bedienung bedienung);

// The touch layout is offered once, while no choice is stored, on a screen of at most
// 1024 × 600 pixels: the 7-inch panels beside a lathe.
bool touchAnbieten(const std::optional<Bedienung>& gewaehlt, QSize bildschirm);

// Targets of the touch layout: 9 mm on the 7-inch 800 × 480 panel (about 133 pixels per inch).
inline constexpr int touchMindesthoehe = 48;

} // namespace drehen
