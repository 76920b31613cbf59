#pragma once
// Checking the pictures of source material: the app shows PNG and JPEG pictures only, and one
// that does not decode would leave an empty frame on its page.

#include <filesystem>
#include <string>
#include <string_view>

namespace catalog {

enum class PictureFormat { Png, Jpeg };

struct PictureCheck {
    bool Ok = false;
    PictureFormat Format = PictureFormat::Png;  // from the content, not the file name
    int Width = 0;                              // pixels
    int Height = 0;
    std::string Problem;  // why it is not a usable picture, when not Ok
};

// Reads and fully decodes the picture at `file`.
PictureCheck CheckPicture(const std::filesystem::path& file);

// True for the file names of pictures: ".png", ".jpg" and ".jpeg", in any letter case.
bool HasPictureExtension(std::string_view fileName);

// The base name without its picture extension ("icon.PNG" -> "icon"); the name itself otherwise.
std::string_view PictureStem(std::string_view fileName);

// The extension a key of a picture of `format` gets: ".png" or ".jpg".
const char* KeyExtension(PictureFormat format);

// The format the extension of `fileName` names; assumes HasPictureExtension(fileName).
PictureFormat FormatOfExtension(std::string_view fileName);

}  // namespace catalog
