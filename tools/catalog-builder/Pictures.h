#pragma once
// Checking the pictures of source material: the app shows PNG and JPEG pictures only, and one
// that does not decode would leave an empty frame on its page.
//
// A picture's size is read from its header first (PNG's IHDR chunk, JPEG's start-of-frame
// segment), so a file that claims a huge size is refused before any decoder reserves memory
// for it, and before the rest of the file is read: the decoders allocate the whole picture from
// the header's numbers.
//
// PNG pictures are decoded with libpng itself, so that its warnings reach the build's report
// with the file they are about; JPEG pictures with the decoder the app uses (SDL_image). A JPEG
// picture in the CMYK or YCCK colour model is refused: the app's decoder shows it with its
// colours wrong (red as blue, black as transparent).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "SourceLimits.h"

namespace catalog {

enum class PictureFormat { Png, Jpeg };

// A JPEG picture's colour model, from the number of components of its frame and, for four,
// the transform its Adobe segment names (libjpeg's reading of them).
enum class ColourModel { Unknown, Grey, Colour, Cmyk, Ycck };

// What the header of a picture says.
struct PictureHeader {
    bool Ok = false;
    PictureFormat Format = PictureFormat::Png;
    std::uint32_t Width = 0;  // pixels
    std::uint32_t Height = 0;
    ColourModel Colours = ColourModel::Unknown;  // of a JPEG picture; Unknown for PNG
    std::string Problem;                         // when not Ok: "is not a PNG or JPEG picture", ...
    bool CutOff = false;  // not Ok because the bytes end inside the header: more bytes may hold it
};

// Parses the header at the start of `bytes` (which may be the whole file or only its start).
PictureHeader ReadPictureHeader(std::string_view bytes);

// The share of a decoded picture's pixels, 0..1, as the app's light background shows them.
struct PictureLook {
    double Transparent = 0;     // pixels with less than half opacity
    double DominantColour = 0;  // pixels, blended over white, that look like the most common
                                // colour: no channel further than a few levels from it, so that
                                // the noise of a JPEG's flat areas counts as the colour
};

// The box a picture is written into: a picture larger than it either way is scaled down, in
// proportion, to fit; a smaller one is kept as it is. No box (0 × 0) keeps every picture.
struct PictureBox {
    int Width = 0;
    int Height = 0;
};

struct PictureCheck {
    bool Ok = false;
    PictureFormat Format = PictureFormat::Png;  // from the content, not the file name
    int Width = 0;                              // pixels
    int Height = 0;
    PictureLook Look;            // when Ok and the look was asked for
    std::string Problem;         // why it is not a usable picture, when not Ok
    bool OverLimit = false;      // not Ok because of its size in pixels (Problem says it)
    std::string DecoderWarning;  // the PNG decoder's first warning ("iCCP: known incorrect sRGB
                                 // profile"), when it gave one
    std::uint64_t PixelHash = 0;  // of the decoded pixels and the size, when the look was measured:
                                  // equal for pictures that show the same, whatever their files
    std::string Scaled;           // the picture scaled down into the box asked for, in its own
                                  // format; empty when it fits as it is
    int ScaledWidth = 0;
    int ScaledHeight = 0;
};

enum class LookAnalysis { Skip, Measure };

// Checks the picture file whose whole content is `bytes`: refuses it when its header is
// damaged, a side is over `maxSide` pixels or it is a CMYK JPEG, else decodes it fully (and
// measures its look when asked). With the look measured, a picture larger than `box` is scaled
// down into it (Scaled).
PictureCheck CheckPictureBytes(std::string_view bytes, int maxSide = SourceLimits{}.ScreenshotMaxSide,
                               LookAnalysis look = LookAnalysis::Skip, PictureBox box = {});

// Reads and checks the regular file open at `descriptor`, `size` bytes long (as fstat said): a
// file over `maxBytes` is refused without reading it, and one whose header is damaged or over
// `maxSide` after reading only its start. Otherwise the rest is read into `bytes` and checked
// as CheckPictureBytes does; `bytes` holds the whole file when the check is Ok.
PictureCheck ReadAndCheckPicture(int descriptor, std::uintmax_t size, std::string& bytes,
                                 int maxSide = SourceLimits{}.ScreenshotMaxSide,
                                 std::uintmax_t maxBytes = SourceLimits{}.PictureMaxBytes,
                                 LookAnalysis look = LookAnalysis::Skip, PictureBox box = {});

// Opens the picture at `file` and checks it as ReadAndCheckPicture does.
PictureCheck CheckPicture(const std::filesystem::path& file, int maxSide = SourceLimits{}.ScreenshotMaxSide,
                          std::uintmax_t maxBytes = SourceLimits{}.PictureMaxBytes,
                          LookAnalysis look = LookAnalysis::Skip);

// The bytes of a picture's start that are read before its header is looked at; a header that
// lies further in (behind large metadata) is looked for in the whole file.
inline constexpr std::size_t PictureHeadBytes = 64 * 1024;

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
