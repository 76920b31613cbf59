/*
 * Runs the registered benchmarks, collects the figures they report in one mutex-guarded table, and
 * prints it once the run has finished.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "Figures.h"
#include "base/AppIdentity.h"
#include "catalog-builder/SqliteSetup.h"

namespace bench {
namespace {
std::mutex g_mutex;
// Callers hold g_mutex for as long as they use the returned reference.
std::map<std::string, double>& FigureTable() {
    static std::map<std::string, double> figures;
    return figures;
}
}  // namespace

void ReportFigure(const std::string& name, double value) {
    std::lock_guard lock(g_mutex);
    // A name reported again replaces its earlier value.
    FigureTable()[name] = value;
}

}  // namespace bench

int main(int argc, char** argv) {
    // Several benchmarks time the catalog builder's steps: SQLite runs as in the builder.
    catalog::SetUpSqliteForBuilding();
    app::AppIdentity::Apply();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::lock_guard lock(bench::g_mutex);
    // The map yields names in sorted order; four significant digits are kept, so 0.812345 prints
    // as 0.8123.
    for (const auto& [name, value] : bench::FigureTable()) std::printf("figure %s %.4g\n", name.c_str(), value);
    return 0;
}
