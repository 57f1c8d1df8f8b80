#pragma once

#include "random.h"
#include "seatview.h"

#include <optional>
#include <span>
#include <string_view>

/** How well a computer player plays. */
enum class Strength { Easy, Medium, Hard };

// A computer player: from what a person at its seat sees (SeatView), it picks
// the next cell to click. It looks ahead along the Currents it knows (Current,
// Next and the tile after Next), playing each candidate click by the game's
// rules, and weighs what is left: how likely the trail goes on, the markers
// still unused, a cleared board. Easy and Medium look less far and now and
// then click carelessly. Chance comes from the Random it is given, so a seeded
// game plays the same way again. No Qt, no clock: the caller paces it.
class ComputerPlayer {
public:
    // How the search is run; the strengths are fixed settings of it.
    struct Tuning {
        int depth = 3;           // clicks looked ahead along the known Currents
        int rootBeam = 10;       // first clicks searched further (the best by a first look)
        int beam = 6;            // candidates followed below the first click
        int carelessPercent = 0; // share of clicks made without thinking
        bool weighFuture = true; // weigh trail chances and unused markers, not only points
    };

    explicit ComputerPlayer(Strength strength);
    /** A player with its own search settings (benchmarks compare against deeper ones). */
    explicit ComputerPlayer(const Tuning &tuning, Strength strength = Strength::Hard);

    /** The cell to click next, or nothing when the Current allows no cell. `later` may hold further Currents known beyond the tile after Next (only an all-seeing benchmark player knows them). */
    std::optional<std::pair<int, int>> choose(const SeatView &view, Random &random, std::span<const int> later = {}) const;
    /** How long to wait before the next click, in ms: a person's pace for the strength. */
    int thinkMs(Random &random) const;

    Strength strength() const { return m_strength; }
    const Tuning &tuning() const { return m_tuning; }

    /** "easy", "medium" or "hard". */
    static std::string_view nameOf(Strength strength);
    /** The strength of a name as nameOf() spells it (case ignored), or nothing. */
    static std::optional<Strength> fromName(std::string_view name);
    /** The search settings of a strength. */
    static Tuning tuningOf(Strength strength);

private:
    double search(const SeatView &view, const int *currents, int count, int depth) const;
    double worth(const SeatView &view) const;

    Strength m_strength;
    Tuning m_tuning;
};
