#pragma once
// The options of addon-catalog.

#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/StandIn.h"

namespace app {

struct CommandLine {
    std::optional<std::string> AssetsFolder;  // --assets DIR: the packaged assets
    std::optional<std::string> DataFolder;    // --data DIR: data folder and preferences
    std::optional<std::string> Locale;        // --locale CODE
    bool Headless = false;                    // --headless: no window, manual clock at 60 fps
    std::optional<std::string> Script;        // --script FILE: a tour
    bool Window = false;                      // --window: a tour in a window, opening with the desktop
    std::optional<double> Seconds;            // --seconds S: run length without a script (window too)
    std::optional<std::string> Screenshot;    // --screenshot FILE: PNG of the last frame
    std::optional<unsigned> Seed;             // --seed N: the random draws of the run (ads, gates)
    // --pixel-scale S: headless surface pixels per logical pixel, 0.25 to 4 (default 1); 2 draws
    // as a high-density display does. A window follows its display.
    float PixelScale = 1;
    // --screen-height H: headless logical screen height, 1920 to 7680 (default 1920), as a
    // window taller than a phone gets.
    std::optional<float> ScreenHeight;
    // --screen-width W: headless logical screen width, 1080 to 7680 (default 1080), as a window
    // wider than a phone gets (3413 for the shape of 1920 x 1080).
    std::optional<float> ScreenWidth;
    // --ads fill|none|error: what the ad networks' stand-ins do with every request (default fill)
    sdk::ads::AdsMode Ads = sdk::ads::AdsMode::Fill;
    // --catalog-url URL: the published catalog site to follow for this run (the preference
    // "catalog-url" otherwise; none: no updates)
    std::optional<std::string> CatalogUrl;
    // --catalog-key FILE: the site publisher's public key for this run (the preference
    // "catalog-key" otherwise, then settings/catalog-key.pub of the packaged assets)
    std::optional<std::string> CatalogKey;
    bool Help = false;     // --help, -h
    bool Version = false;  // --version

    // Throws engine::ArgumentException with a message naming the bad argument.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    // The short reminder printed after a command line the app cannot use.
    static const char* Usage();
    // What --help prints: every option with a line on what it does, the exit codes and the folders
    // the app keeps its files in (the manual page, packaging/addon-catalog.1, says the same).
    static const char* HelpText();
    // What --version prints: "addon-catalog VERSION" and a newline.
    static std::string VersionText();
};

}  // namespace app
