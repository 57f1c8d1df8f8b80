#pragma once

#include <cstdint>
#include <random>

// The program's one source of chance, seeded once. Draws follow the game's
// Random(n) convention: a whole number from 0 to n - 1. Tests replace it with
// a scripted sequence to reproduce a deal exactly.
class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : m_engine(seed) {}
    virtual ~Random() = default;

    /** A number in 0..n-1 (0 when n <= 0). */
    virtual int operator()(int n)
    {
        if (n <= 0)
            return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
    }

private:
    std::mt19937 m_engine;
};
