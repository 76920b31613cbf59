#include "app/CommandLine.h"

#include <charconv>

#include "engine/core/Exceptions.h"
#include "sdk/ads/StandIn.h"

namespace app {

const char* CommandLine::Usage() {
    return "usage: addon-catalog [--assets DIR] [--data DIR] [--locale CODE] [--headless]\n"
           "                     [--script FILE] [--seconds S] [--screenshot FILE] [--seed N]\n"
           "                     [--ads fill|none|error]\n";
}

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
        else if (option == "--headless")
            result.Headless = true;
        else if (option == "--ads") {
            const std::string& text = value();
            if (!sdk::ads::ParseAdsMode(text, result.Ads))
                throw engine::ArgumentException("--ads needs fill, none or error, not '" + text + "'");
        } else if (option == "--help" || option == "-h")
            result.Help = true;
        else if (option == "--seconds") {
            const std::string& text = value();
            double seconds = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (error != std::errc() || end != text.data() + text.size() || seconds < 0)
                throw engine::ArgumentException("--seconds needs a non-negative number, not '" + text + "'");
            result.Seconds = seconds;
        } else if (option == "--seed") {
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
