/*
 * Turns the argument list into a build and an exit status. A first argument of keygen or publish
 * hands the rest to that command; otherwise one pass over the arguments collects options and
 * paths, and the number of paths is checked before a build starts. The build returns a report
 * whose problems are filtered by severity and printed, and whose success flag decides between
 * status 0 and 1.
 */
#include "CommandLine.h"

#include <charconv>
#include <optional>

#include "CatalogBuilder.h"
#include "Publish.h"
#include "SyntheticCatalog.h"

namespace catalog {
namespace {

constexpr const char* Usage =
    "usage: catalog-builder [--strict] [--quiet] SOURCE OUT\n"
    "       catalog-builder [--quiet] [--seed S] [--long-texts] --addons N OUT\n"
    "       catalog-builder keygen PUBLIC SECRET\n"
    "       catalog-builder publish [--strict] [--quiet] [--deltas N] SOURCE SITE --key SECRET\n"
    "\n"
    "Builds the packaged assets of a catalog into OUT/v2: the catalog database objectsList.db\n"
    "and every add-on file, preview, screenshot and category picture under the keys the\n"
    "database stores. SOURCE is a folder of catalog source material (docs/catalog-format.md).\n"
    "OUT/v2 is replaced only when the build succeeds; the rest of OUT is left alone.\n"
    "\n"
    "  --addons N   build a synthetic catalog of N add-ons instead, sharing a handful of\n"
    "               pictures (for benchmarks and load tests)\n"
    "  --seed S     vary the synthetic catalog's pictures (default 1)\n"
    "  --long-texts give the synthetic add-ons names of 60 characters and descriptions of\n"
    "               10,000 in paragraphs (for checking that long texts show well)\n"
    "  --strict     fail on warnings as on errors (notes never fail a build)\n"
    "  --quiet      print errors only (with --strict, errors and warnings)\n"
    "  -h, --help   show this help\n"
    "\n"
    "Exit status: 0 built, 1 the build failed and nothing was written, 2 wrong arguments.\n";

// Gives a value only when the whole text is a decimal number: from_chars stops at the first
// character it cannot use, so "12x" leaves `end` short and gives none, as do an empty text, a
// leading space or plus, and a value too large for long long. A minus sign is parsed, so the
// caller has to check the lower bound.
std::optional<long long> ParseCount(const std::string& text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Returns the status for wrong arguments, so a caller can report and leave in one statement.
int Fail(std::ostream& err, const std::string& message) {
    err << "catalog-builder: " << message << "\n(run catalog-builder --help for the usage)\n";
    return 2;
}

}  // namespace

int RunCatalogBuilder(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // The two commands of publishing (Publish.h); "--help" after either explains it.
    if (!arguments.empty() && (arguments[0] == "keygen" || arguments[0] == "publish")) {
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        return arguments[0] == "keygen" ? RunKeygen(rest, out, err) : RunPublish(rest, out, err);
    }
    BuildOptions options;
    bool quiet = false;
    std::optional<long long> addons;
    std::uint64_t seed = 1;
    SyntheticTextLengths lengths;
    std::vector<std::string> paths;
    // Handled left to right: --help wins over a mistake after it, but not over one before it.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            out << Usage;
            return 0;
        } else if (argument == "--strict") {
            options.WarningsAreErrors = true;
        } else if (argument == "--quiet") {
            quiet = true;
        } else if (argument == "--long-texts") {
            lengths = {60, 10000};
        } else if (argument == "--addons" || argument == "--seed") {
            if (i + 1 == arguments.size()) return Fail(err, argument + " needs a number");
            // Takes the next argument whatever it looks like, so "--addons --quiet" is refused
            // with "--quiet" quoted as the bad number.
            auto value = ParseCount(arguments[++i]);
            // The upper bound on --addons keeps the later cast to int in range; a seed may be 0
            // but not negative, so its cast to unsigned keeps the value.
            if (!value || *value < (argument == "--addons" ? 1 : 0) || (argument == "--addons" && *value > 10'000'000))
                return Fail(err, argument + " needs a number" + (argument == "--addons" ? " from 1 to 10000000" : "") +
                                     ", not \"" + arguments[i] + "\"");
            if (argument == "--addons")
                addons = *value;
            else
                seed = static_cast<std::uint64_t>(*value);
        } else if (argument.starts_with("-") && argument.size() > 1) {
            // A lone "-" does not get here and counts as a path; a path that starts with a dash
            // must be given as ./-name.
            return Fail(err, "unknown option " + argument);
        } else {
            paths.push_back(argument);
        }
    }
    // A synthetic build has no source, so paths[0] is then OUT; otherwise paths[0] is SOURCE and
    // paths[1] is OUT.
    const std::size_t expected = addons ? 1 : 2;
    if (paths.size() != expected)
        return Fail(
            err, addons ? "give the output folder OUT after --addons N" : "give the SOURCE folder and the OUT folder");

    BuildReport report = addons ? BuildSyntheticCatalog(static_cast<int>(*addons), paths[0], seed, options, lengths)
                                : BuildCatalog(paths[0], paths[1], options);
    // A strict build's warnings are what fails it: --quiet does not hide them.
    const Severity shown = quiet ? (options.WarningsAreErrors ? Severity::Warning : Severity::Error) : Severity::Note;
    // Relies on Severity being declared from Note up to Error: with --quiet alone the threshold is
    // Error, so a warning compares lower and is skipped.
    for (const Diagnostic& problem : report.Problems.All())
        if (problem.Level >= shown) err << problem.ToString() << '\n';
    if (!report.Succeeded) {
        const int errors = report.Problems.ErrorCount();
        const int warnings = report.Problems.WarningCount();
        auto count = [](int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
        // Warnings are named only when they failed the build: no errors and 3 warnings under
        // --strict give "3 warnings, which --strict fails on".
        std::string why = errors > 0 ? count(errors, "error") : "";
        if (report.FailedOnWarnings)
            why += (why.empty() ? "" : ", ") + count(warnings, "warning") + ", which --strict fails on";
        err << "catalog-builder: nothing was written (" << why << ")\n";
        return 1;
    }
    if (!quiet)
        err << "catalog-builder: " << report.AddonCount << " add-ons, " << report.CategoryCount << " categories, "
            << report.FileCount << " files in " << report.Destination.string() << " (" << report.Problems.WarningCount()
            << " warning" << (report.Problems.WarningCount() == 1 ? "" : "s")
            << (report.Problems.NoteCount() > 0 ? ", " + std::to_string(report.Problems.NoteCount()) + " note" +
                                                      (report.Problems.NoteCount() == 1 ? "" : "s")
                                                : "")
            << ")\n";
    return 0;
}

}  // namespace catalog
