#pragma once
// Figures: the few numbers a benchmark run is judged by. Benchmarks record them while they run;
// the benchmark main prints them at the end as "figure NAME VALUE", one a line, after Google
// Benchmark's own table. A figure recorded twice keeps the last value.

#include <string>

namespace bench {

void ReportFigure(const std::string& name, double value);

}  // namespace bench
