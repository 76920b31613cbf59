#pragma once
// The sizes, in logical pixels, at which the app's pages draw a catalog's pictures. The page
// templates lay their picture slots out with them, and the catalog builder writes every picture
// no larger than the largest of its slots, so that the app never decodes more pixels than it
// shows. A slot keeps a picture's proportions: a picture fills it along one side.

namespace app::CatalogPictureSizes {

inline constexpr int CardPreviewSide = 212;      // an add-on's preview on its card in the lists
inline constexpr int PagePreviewSide = 420;      // the preview on the page of a download
inline constexpr int CategoryPictureSide = 150;  // a category's picture on its card
inline constexpr int ScreenshotWidth = 984;      // a screenshot in the add-on page's strip
inline constexpr float ScreenshotHeight = ScreenshotWidth * 9.0f / 16;

// The largest slot of a preview, and the box a screenshot is written into (whole pixels).
inline constexpr int PreviewSide = CardPreviewSide > PagePreviewSide ? CardPreviewSide : PagePreviewSide;
inline constexpr int ScreenshotBoxHeight = static_cast<int>(ScreenshotHeight + 0.999f);

}  // namespace app::CatalogPictureSizes
