/*
 * Encodes RGB pixels as a four-component JPEG in memory with libjpeg. Each row is converted to
 * inks, inverted and handed to the compressor, which applies the YCCK transform itself when that
 * is chosen.
 */
#include "test/support/FourComponentJpeg.h"

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace test {

std::string FourComponentJpeg(int width, int height, const std::vector<uint32_t>& rgb, JpegInks inks) {
    if (rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("FourComponentJpeg needs one colour a pixel");
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);  // a failure here ends the test program: the input is ours
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the output itself; the caller frees it
    // after the compressor is destroyed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // The defaults depend on in_color_space, so that is set first, and the colour space chosen
    // below replaces the default one.
    jpeg_set_defaults(&info);
    // Both write the Adobe segment; YCCK stores the inks through a YCbCr-like transform.
    jpeg_set_colorspace(&info, inks == JpegInks::Cmyk ? JCS_CMYK : JCS_YCCK);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 4);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            const uint32_t colour = rgb[static_cast<size_t>(info.next_scanline) * width + x];
            const int r = (colour >> 16) & 0xff, g = (colour >> 8) & 0xff, b = colour & 0xff;
            // Black takes what all three channels lack, and the inks are scaled to the rest. For
            // 0x804000, k is 127 and the inks are 0, 127 and 255, stored as 255, 128, 0 and 128.
            // Pure black has k = 255, where the divisor would be zero, so its inks are 0.
            const int k = 255 - std::max({r, g, b});
            auto ink = [k](int channel) { return k == 255 ? 0 : (255 - channel - k) * 255 / (255 - k); };
            const int stored[4] = {ink(r), ink(g), ink(b), k};
            for (int i = 0; i < 4; ++i) row[static_cast<size_t>(x) * 4 + i] = static_cast<JSAMPLE>(255 - stored[i]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

}  // namespace test
