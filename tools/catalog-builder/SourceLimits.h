#pragma once
// The bounds the builder puts on source material, so that no picture or text can cost more
// memory or time than a catalog needs (docs/catalog-format.md lists them for catalog makers).
// Over a hard bound the file is refused with an error, before it is decoded or read whole;
// over a soft bound the catalog is built with a warning.

#include <cstddef>
#include <cstdint>

namespace catalog {

struct SourceLimits {
    // Hard bounds.
    // Pixels, either side of a picture. A preview or a category picture is written at the size
    // its card draws it, so it may come as large as a screenshot.
    int PreviewMaxSide = 4096;                   // a preview or a category picture
    int ScreenshotMaxSide = 4096;                // a screenshot
    std::uintmax_t PictureMaxBytes = 32u << 20;  // bytes of one picture file
    std::uintmax_t TextFileMaxBytes = 1u << 20;  // bytes of one text file

    // Soft bounds (warnings), in characters (code points) of one language's text.
    std::size_t NameMaxLength = 60;
    std::size_t DescriptionMaxLength = 10000;
    std::size_t UnbrokenRunMaxLength = 50;  // characters without a space or line break between
};

}  // namespace catalog
