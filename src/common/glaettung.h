#pragma once

// Calms the count of a scale that jitters by a count or two at rest (capacitive scales do),
// without holding back a moving one: at rest the median of the last reports with a hysteresis of
// one count; a run in one direction or a jump is shown as it comes.

#include <array>
#include <cstddef>

namespace drehen {

class Glaettung {
public:
    // Reports the median is taken over.
    static constexpr std::size_t Fenster = 5;
    // A count this far from the one shown is motion: jitter of ±2 around a median stays within 3.
    static constexpr double Sprung = 4.0;

    // The count to show for the report `roh`; always within the range of the last Fenster
    // reports (fewer since the start). A value that is no number passes and starts anew.
    double glaetten(double roh);
    void zuruecksetzen() { anzahl_ = 0; }

private:
    double median() const;
    bool gleichgerichtet() const;           // the last four reports each moved on in one direction
    double wert(std::size_t zurueck) const; // 0: the newest

    std::array<double, Fenster> werte_{}; // a ring; naechster_ is the next place
    std::size_t naechster_ = 0;
    std::size_t anzahl_ = 0;
    double gezeigt_ = 0.0;
};

} // namespace drehen
