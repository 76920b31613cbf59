#include "engine/render/CmykJpeg.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the decode with the message. Only plain C objects live between the jump and its target.
struct JpegFailure {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOnJpegError(j_common_ptr info) {
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    (*info->err->format_message)(info, failure->Message);
    std::longjmp(failure->Jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

uint8_t Ink(unsigned colour, unsigned black) { return static_cast<uint8_t>((colour * black + 127) / 255); }

// Decodes into `pixels`; returns false with `failure.Message` set when libjpeg fails. The jump
// skips no destructor: the objects it leaves are plain C or the caller's.
bool DecodeInto(const unsigned char* data, unsigned long size, JpegFailure& failure, CmykJpegPixels& pixels) {
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&failure.Manager);
    failure.Manager.error_exit = JumpOnJpegError;
    failure.Manager.output_message = IgnoreJpegMessage;
    failure.Message[0] = '\0';
    if (setjmp(failure.Jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (info.num_components != 4) {
        std::snprintf(failure.Message, sizeof failure.Message, "has %d colour components, not 4", info.num_components);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&info);
    const bool inverted = info.saw_Adobe_marker;
    pixels.Width = static_cast<int>(info.output_width);
    pixels.Height = static_cast<int>(info.output_height);
    pixels.Rgba.resize(static_cast<size_t>(info.output_width) * info.output_height * 4);
    JSAMPARRAY row =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1);
    while (info.output_scanline < info.output_height) {
        uint8_t* out = pixels.Rgba.data() + static_cast<size_t>(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, row, 1);
        for (JDIMENSION x = 0; x < info.output_width; ++x, out += 4) {
            const JSAMPLE* cmyk = row[0] + x * 4;
            // The share of light each ink lets through: 255 for no ink.
            auto light = [inverted](JSAMPLE value) { return inverted ? unsigned{value} : 255u - value; };
            const unsigned black = light(cmyk[3]);
            out[0] = Ink(light(cmyk[0]), black);
            out[1] = Ink(light(cmyk[1]), black);
            out[2] = Ink(light(cmyk[2]), black);
            out[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

CmykJpegPixels DecodeCmykJpeg(std::string_view bytes, const std::string& source) {
    CmykJpegPixels pixels;
    JpegFailure failure{};
    if (!DecodeInto(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()),
                    failure, pixels))
        throw ArgumentException("Not a picture: '" + source + "': " + failure.Message);
    return pixels;
}

}  // namespace engine
