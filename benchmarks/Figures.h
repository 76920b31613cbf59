#pragma once
// Figures: the few numbers a benchmark run is judged by. Benchmarks record them while they run;
// the benchmark main prints them at the end as "figure NAME VALUE", one a line, after Google
// Benchmark's own table. A figure recorded twice keeps the last value.

#include <time.h>

#include <chrono>
#include <string>

namespace bench {

void ReportFigure(const std::string& name, double value);

// The processor time of the calling thread as a clock: what a frame's own work costs, whatever
// else the machine runs meanwhile (wall time on a shared machine swings with its load).
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept {
        timespec spent{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        return time_point(duration(static_cast<rep>(spent.tv_sec) * 1000000000 + spent.tv_nsec));
    }
};

}  // namespace bench
