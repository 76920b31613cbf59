#pragma once
// Checking the pictures of source material: the app shows PNG and JPEG pictures only, and one
// that does not decode would leave an empty frame on its page.
//
// A picture's size is read from its header first (PNG's IHDR chunk, JPEG's start-of-frame
// segment), so a file that claims a huge size is refused before any decoder reserves memory
// for it: the decoders allocate the whole picture from the header's numbers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "SourceLimits.h"

namespace catalog {

enum class PictureFormat { Png, Jpeg };

// What the header of a picture says.
struct PictureHeader {
    bool Ok = false;
    PictureFormat Format = PictureFormat::Png;
    std::uint32_t Width = 0;  // pixels
    std::uint32_t Height = 0;
    std::string Problem;  // when not Ok: "is not a PNG or JPEG picture", ...
};

// Parses the header at the start of `bytes` (which may be the whole file or only its start).
PictureHeader ReadPictureHeader(std::string_view bytes);

// The share of a decoded picture's pixels, 0..1, as the app's light background shows them.
struct PictureLook {
    double Transparent = 0;     // pixels with less than half opacity
    double DominantColour = 0;  // pixels, blended over white, of the most common colour (each
                                // channel to 16 levels)
};

struct PictureCheck {
    bool Ok = false;
    PictureFormat Format = PictureFormat::Png;  // from the content, not the file name
    int Width = 0;                              // pixels
    int Height = 0;
    PictureLook Look;        // when Ok and the look was asked for
    std::string Problem;     // why it is not a usable picture, when not Ok
    bool OverLimit = false;  // not Ok because of its size in pixels (Problem says it)
};

enum class LookAnalysis { Skip, Measure };

// Reads the header of the picture at `file`, refuses it when a side is over `maxSide` pixels
// or the file is over `maxBytes`, else decodes it fully (and measures its look when asked).
PictureCheck CheckPicture(const std::filesystem::path& file, int maxSide = SourceLimits{}.ScreenshotMaxSide,
                          std::uintmax_t maxBytes = SourceLimits{}.PictureMaxBytes,
                          LookAnalysis look = LookAnalysis::Skip);

// True for the file names of pictures: ".png", ".jpg" and ".jpeg", in any letter case.
bool HasPictureExtension(std::string_view fileName);

// The base name without its picture extension ("icon.PNG" -> "icon"); the name itself otherwise.
std::string_view PictureStem(std::string_view fileName);

// The extension a key of a picture of `format` gets: ".png" or ".jpg".
const char* KeyExtension(PictureFormat format);

// The format the extension of `fileName` names; assumes HasPictureExtension(fileName).
PictureFormat FormatOfExtension(std::string_view fileName);

// "640 × 360".
std::string SizeText(long long width, long long height);

}  // namespace catalog
