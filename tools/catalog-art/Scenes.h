#pragma once
// The catalog's pictures: screenshots, previews and category pictures painted from a theme and
// two seeds. A theme is a scene family with an optional motif, "family" or "family:motif"
// ("village:villa", "skins:knight"); ThemeFamilies() lists them. The style seed is shared by
// every picture of one add-on (its colours, its kind of houses or outfits), the shot seed makes
// each picture a different view. The same request always paints the same picture.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace art {

struct ThemeFamily {
    std::string_view Name;
    std::vector<std::string_view> Motifs;  // the first is used when a theme names none
};

const std::vector<ThemeFamily>& ThemeFamilies();

// Why `theme` is not a theme, or empty when it is.
std::string ThemeProblem(std::string_view theme);

struct PictureRequest {
    std::string Theme;            // "family" or "family:motif"
    std::uint64_t StyleSeed = 1;  // shared by the pictures of one add-on
    std::uint64_t ShotSeed = 1;   // this picture
    std::string Initials;         // not painted: pictures carry no letters (callers may leave it empty)
    // Which screenshot of the add-on this is, from 0, or -1 for a card or category picture.
    // Families whose views must all differ (texture packs) pick their composition by it.
    int View = -1;
};

// A landscape view, as the add-on page's screenshot strip shows them (640 x 360 by default).
Canvas PaintScreenshot(const PictureRequest& request, int width = 640, int height = 360);
// A square card picture, the add-on's scene without any text.
Canvas PaintPreview(const PictureRequest& request, int size = 256);
// A square picture of a category, without text.
Canvas PaintCategoryPicture(const PictureRequest& request, int size = 256);

}  // namespace art
