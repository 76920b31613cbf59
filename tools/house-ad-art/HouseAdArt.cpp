#include "house-ad-art/HouseAdArt.h"

#include "catalog-art/ImageFiles.h"
#include "catalog-art/Scenes.h"

namespace houseart {
namespace {

art::PictureRequest Request(const HouseAdArt& ad, int shot) {
    art::PictureRequest request;
    request.Theme = ad.Theme;
    request.StyleSeed = static_cast<std::uint64_t>(ad.Seed);
    request.ShotSeed = static_cast<std::uint64_t>(ad.Seed) * 10 + static_cast<std::uint64_t>(shot);
    return request;
}

}  // namespace

const std::vector<HouseAdArt>& HouseAdSet() {
    static const std::vector<HouseAdArt> set{
        {"castles", "castle:keep", "BUILD A CASTLE", 0x2E7D32, 3},
        {"islands", "sky:islands", "SKY ISLANDS", 0x1565C0, 5},
        {"circuits", "circuits:board", "CIRCUIT SCHOOL", 0xC62828, 7},
    };
    return set;
}

// A wide view of the ad's scene with a band of its accent colour on the right, where the banner
// view writes the headline (at 560 logical pixels from the left, the view's BannerTextLeft).
art::Canvas PaintBanner(const HouseAdArt& ad) {
    art::Canvas canvas = art::PaintScreenshot(Request(ad, 1), BannerWidth, BannerHeight);
    constexpr float bandLeft = 560;
    const art::Color accent = art::Rgb(ad.Accent);
    // The band fades in over 60 pixels so the scene runs into it.
    for (int i = 0; i < 60; ++i)
        canvas.FillRect(bandLeft - 60 + static_cast<float>(i), 0, bandLeft - 59 + static_cast<float>(i), BannerHeight,
                        accent, static_cast<float>(i) / 60.0f);
    canvas.FillRect(bandLeft, 0, BannerWidth, BannerHeight, accent);
    return canvas;
}

art::Canvas PaintFull(const HouseAdArt& ad) {
    art::Canvas canvas = art::PaintScreenshot(Request(ad, 2), FullWidth, FullHeight);
    canvas.Vignette(0.35f);
    return canvas;
}

art::Canvas PaintIcon(const HouseAdArt& ad) { return art::PaintPreview(Request(ad, 3), IconSize); }

art::Canvas PaintImage(const HouseAdArt& ad) { return art::PaintScreenshot(Request(ad, 4), ImageWidth, ImageHeight); }

int PaintHouseAds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    int count = 0;
    for (const HouseAdArt& ad : HouseAdSet()) {
        art::SavePng(PaintBanner(ad), folder / (ad.Name + "-banner.png"));
        art::SaveJpeg(PaintFull(ad), folder / (ad.Name + "-full.jpg"));
        art::SavePng(PaintIcon(ad), folder / (ad.Name + "-icon.png"));
        art::SaveJpeg(PaintImage(ad), folder / (ad.Name + "-image.jpg"));
        count += 4;
    }
    return count;
}

}  // namespace houseart
