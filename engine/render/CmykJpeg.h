#pragma once
// Decoding JPEG pictures of four colour components (CMYK, or YCCK which libjpeg turns into
// CMYK) into RGBA. SDL_image hands their ink values back as if they were blue, green, red and
// alpha: red shows as blue, and black as transparent. Print software (and libjpeg, on its
// behalf) writes them with an Adobe segment and stores the inks inverted, 255 for none, which is
// how a picture with that segment is read; one without it is read with the inks as they are.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CmykJpegPixels {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;  // straight RGBA8, rows top to bottom, opaque
};

// Decodes `bytes`, a JPEG picture whose frame has four components. Throws ArgumentException
// naming `source` when libjpeg refuses it.
CmykJpegPixels DecodeCmykJpeg(std::string_view bytes, const std::string& source);

}  // namespace engine
