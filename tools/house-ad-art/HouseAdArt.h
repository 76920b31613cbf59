#pragma once
// The pictures of the house ads the ad stand-ins serve: for each ad a banner strip with its
// headline in block letters, a full-screen picture, a square icon and a wide main image, all
// painted from the catalog's scene families, so the ads look like the rest of the app and
// imitate nobody's brand.

#include <filesystem>
#include <string>
#include <vector>

#include "catalog-art/Canvas.h"

namespace houseart {

struct HouseAdArt {
    std::string Name;      // file stem: "<name>-banner.png" and so on
    std::string Theme;     // a catalog-art theme, "family:motif"
    std::string Headline;  // drawn on the banner in block letters (A-Z, 0-9, space)
    int Accent = 0;        // 0xRRGGBB, the band behind the banner's headline
    int Seed = 1;
};

// The set the packaged "ads/HouseAds.json" refers to, in its order.
const std::vector<HouseAdArt>& HouseAdSet();

// Picture sizes, pixels: as the views draw them, so nothing is scaled on the screen.
inline constexpr int BannerWidth = 1080, BannerHeight = 150;
inline constexpr int FullWidth = 960, FullHeight = 1200;
inline constexpr int IconSize = 150;
inline constexpr int ImageWidth = 888, ImageHeight = 176;

art::Canvas PaintBanner(const HouseAdArt& ad);
art::Canvas PaintFull(const HouseAdArt& ad);
art::Canvas PaintIcon(const HouseAdArt& ad);
art::Canvas PaintImage(const HouseAdArt& ad);

// Paints every picture of the set into `folder`; returns how many. Throws std::runtime_error
// naming a file that cannot be written.
int PaintHouseAds(const std::filesystem::path& folder);

}  // namespace houseart
