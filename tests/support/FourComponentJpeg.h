#pragma once
// JPEG pictures in the CMYK and YCCK colour models, written the way print software writes them:
// with an Adobe segment naming the transform, and every ink stored inverted (255 for none).

#include <cstdint>
#include <string>
#include <vector>

namespace test {

enum class JpegInks { Cmyk, Ycck };

// A JPEG of `width` × `height` pixels whose colours are `rgb` (0xRRGGBB, row by row), turned
// into inks without a colour profile (black first, then cyan, magenta and yellow for the rest).
std::string FourComponentJpeg(int width, int height, const std::vector<uint32_t>& rgb, JpegInks inks);

}  // namespace test
