#include "app/CommandLine.h"

#include <charconv>
#include <limits>

#include "engine/core/Exceptions.h"
#include "sdk/ads/StandIn.h"

namespace app {

const char* CommandLine::Usage() {
    return "usage: addon-catalog [--assets DIR] [--data DIR] [--locale CODE] [--headless]\n"
           "                     [--script FILE] [--seconds S] [--screenshot FILE] [--seed N]\n"
           "                     [--ads fill|none|error] [--pixel-scale S] [--screen-height H]\n"
           "                     [--catalog-url URL] [--catalog-key FILE]\n";
}

namespace {

// A number from `low` to `high`, all of `text`; throws naming the option otherwise.
double NumberIn(const std::string& option, const std::string& text, double low, double high, const char* what) {
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !(number >= low && number <= high))
        throw engine::ArgumentException(option + " needs " + what + ", not '" + text + "'");
    return number;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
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
        else if (option == "--ads") {
            const std::string& text = value();
            if (!sdk::ads::ParseAdsMode(text, result.Ads))
                throw engine::ArgumentException("--ads needs fill, none or error, not '" + text + "'");
        } else if (option == "--help" || option == "-h")
            result.Help = true;
        else if (option == "--seconds")
            result.Seconds = NumberIn(option, value(), 0, std::numeric_limits<double>::max(), "a non-negative number");
        else if (option == "--pixel-scale")
            result.PixelScale = static_cast<float>(NumberIn(option, value(), 0.25, 4, "a number from 0.25 to 4"));
        else if (option == "--screen-height")
            result.ScreenHeight =
                static_cast<float>(NumberIn(option, value(), 1920, 7680, "a number from 1920 to 7680"));
        else if (option == "--seed") {
            const std::string& text = value();
            unsigned seed = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (error != std::errc() || end != text.data() + text.size())
                throw engine::ArgumentException("--seed needs a whole number from 0, not '" + text + "'");
            result.Seed = seed;
        } else {
            throw engine::ArgumentException("unknown option '" + option + "'");
        }
    }
    return result;
}

}  // namespace app
