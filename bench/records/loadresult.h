#pragma once

// What one HTTP load run of the score server's benches measured, and its
// row in the docs' tables.

#include <algorithm>
#include <cstdio>
#include <vector>

struct LoadResult
{
    int done = 0;
    int failed = 0;
    double seconds = 0;
    std::vector<double> latencies; // milliseconds, sorted once the run is over
};

// The nearest-rank percentile `p` (0..1) of sorted latencies; 0 for none.
inline double percentile(const std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))];
}

// One table row: the size of the data, what was asked, and the figures.
inline void printRow(long size, const char *label, const LoadResult &result)
{
    std::printf("| %ld | %s | %d | %d | %.2f | %.0f | %.2f | %.2f |\n", size, label, result.done, result.failed,
                result.seconds, result.done / result.seconds, percentile(result.latencies, 0.5),
                percentile(result.latencies, 0.99));
}
