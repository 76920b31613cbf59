/*
 * Turns the program's arguments into one CommandLine value and holds the fixed texts for help,
 * version and misuse. Parse walks the arguments once from left to right, taking the next argument
 * along where an option needs a value. Bad input leaves it as an engine::ArgumentException, which
 * Main prints together with Usage() before it returns 2. Folder names, file names, the locale and
 * the catalog address pass through as given; the checks here cover the numbers, the ads mode,
 * unknown options and the pair --window with --headless.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/core/Exceptions.h"
#include "sdk/ads/StandIn.h"

namespace app {

const char* CommandLine::Usage() {
    return "usage: addon-catalog [OPTION]...\n"
           "Try 'addon-catalog --help' for the options.\n";
}

// One option a line, its explanation from column 25; keep the manual page in step.
const char* CommandLine::HelpText() {
    // Several figures here repeat values held elsewhere: the ranges of the pixel scale and the
    // screen sizes are literals in Parse, and the 10 seconds stands in Run of Main.cpp. A change
    // to one has to be made in both.
    return "usage: addon-catalog [OPTION]...\n"
           "Browse and download add-ons (packs, worlds, skins) for a sandbox game.\n"
           "\n"
           "Options:\n"
           "  --assets DIR           read the packaged assets from DIR, not the installed\n"
           "  --data DIR             keep every file of the app under DIR (see Files)\n"
           "  --locale CODE          this run's language: en fr de id pl pt ru es it tr uk\n"
           "  --headless             run without a window, on a manual clock at 60 fps\n"
           "  --script FILE          walk the tour script FILE, then exit\n"
           "  --window               walk the script in a window, with the desktop's programs\n"
           "  --seconds S            end the run after S seconds (headless default 10)\n"
           "  --screenshot FILE      write a PNG picture of the last frame to FILE\n"
           "  --seed N               fix the run's random draws (ads, gates) to seed N\n"
           "  --ads fill|none|error  what the ad networks' stand-ins answer (default fill)\n"
           "  --pixel-scale S        (headless) S pixels a logical pixel, 0.25 to 4\n"
           "  --screen-height H      (headless) a logical screen H tall, 1920 to 7680\n"
           "  --screen-width W       (headless) a logical screen W wide, 1080 to 7680\n"
           "  --catalog-url URL      follow the catalog published at URL (updates)\n"
           "  --catalog-key FILE     the publisher's public key that signs its catalog\n"
           "  -h, --help             print this help and exit\n"
           "  --version              print the version and exit\n"
           "\n"
           "Exit status:\n"
           "  0  the run ended normally\n"
           "  1  a tour command or the screenshot failed, or the run failed\n"
           "  2  the command line cannot be used, or there is no display for a window\n"
           "  3  the data folder is in use by another run (its window comes forward)\n"
           "\n"
           "Files:\n"
           "  $XDG_DATA_HOME/addon-catalog    the data folder: favourites and ratings\n"
           "                                  (default ~/.local/share/addon-catalog)\n"
           "  $XDG_CONFIG_HOME/addon-catalog  preferences (default ~/.config/addon-catalog)\n"
           "  $XDG_CACHE_HOME/addon-catalog   copies of the catalog and the search index\n"
           "                                  (default ~/.cache/addon-catalog)\n"
           "  $XDG_STATE_HOME/addon-catalog   window placement and analytics log\n"
           "                                  (default ~/.local/state/addon-catalog)\n"
           "  With --data DIR all of them are DIR. A data folder of an earlier version\n"
           "  is moved to these folders at the first start.\n";
}

std::string CommandLine::VersionText() { return std::string("addon-catalog ") + ADDON_CATALOG_VERSION + "\n"; }

namespace {

// A number from `low` to `high`, all of `text`; throws naming the option otherwise.
double NumberIn(const std::string& option, const std::string& text, double low, double high, const char* what) {
    double number = 0;
    // std::from_chars ignores the process locale, so "0.5" reads the same where the decimal sign
    // is a comma, and it skips no leading blanks.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Trailing text fails the end test: "2x" parses as 2 but stops one character short. The range
    // test is negated as a whole because "nan" parses too and compares false with both bounds;
    // "inf" lies above even the largest finite `high`.
    if (error != std::errc() || end != text.data() + text.size() || !(number >= low && number <= high))
        throw engine::ArgumentException(option + " needs " + what + ", not '" + text + "'");
    return number;
}

}  // namespace

// An option given twice keeps its last value. Parsing goes on after --help or --version, so a bad
// argument behind them still throws.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Steps `i` onto the value, so the loop's own ++i then lands behind it: in {"--seconds",
        // "5", "--headless"} `i` goes from 0 to 1 here and to 2 in the loop. Each call takes
        // another argument, so a branch calls it just once. `option` is a reference into
        // `arguments` and still names the option afterwards.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw engine::ArgumentException("option " + option + " needs a value");
            return arguments[++i];
        };
        if (option == "--assets")
            result.AssetsFolder = value();
        else if (option == "--data")
            result.DataFolder = value();
        else if (option == "--locale")
            result.Locale = value();
        else if (option == "--script")
            result.Script = value();
        else if (option == "--screenshot")
            result.Screenshot = value();
        else if (option == "--catalog-url")
            result.CatalogUrl = value();
        else if (option == "--catalog-key")
            result.CatalogKey = value();
        else if (option == "--headless")
            result.Headless = true;
        else if (option == "--window")
            result.Window = true;
        else if (option == "--ads") {
            // Kept in a reference since the message needs the text again, and a second value()
            // would take the following argument.
            const std::string& text = value();
            if (!sdk::ads::ParseAdsMode(text, result.Ads))
                throw engine::ArgumentException("--ads needs fill, none or error, not '" + text + "'");
        } else if (option == "--help" || option == "-h")
            result.Help = true;
        else if (option == "--version")
            result.Version = true;
        else if (option == "--seconds")
            result.Seconds = NumberIn(option, value(), 0, std::numeric_limits<double>::max(), "a non-negative number");
        else if (option == "--pixel-scale")
            result.PixelScale = static_cast<float>(NumberIn(option, value(), 0.25, 4, "a number from 0.25 to 4"));
        else if (option == "--screen-height")
            result.ScreenHeight =
                static_cast<float>(NumberIn(option, value(), 1920, 7680, "a number from 1920 to 7680"));
        else if (option == "--screen-width")
            result.ScreenWidth =
                static_cast<float>(NumberIn(option, value(), 1080, 7680, "a number from 1080 to 7680"));
        else if (option == "--seed") {
            const std::string& text = value();
            unsigned seed = 0;
            // Reading into an unsigned refuses "-1" as well as numbers too large for the type, and
            // "7.5" stops at the point and fails the end test.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (error != std::errc() || end != text.data() + text.size())
                throw engine::ArgumentException("--seed needs a whole number from 0, not '" + text + "'");
            result.Seed = seed;
        } else {
            throw engine::ArgumentException("unknown option '" + option + "'");
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (result.Window && result.Headless) throw engine::ArgumentException("--window and --headless exclude each other");
    return result;
}

}  // namespace app
