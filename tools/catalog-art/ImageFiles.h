#pragma once
// Writing canvases as PNG and JPEG files.

#include <filesystem>

#include "Canvas.h"

namespace art {

// Each throws std::runtime_error naming the file when it cannot be written.
void SavePng(const Canvas& canvas, const std::filesystem::path& file);
void SaveJpeg(const Canvas& canvas, const std::filesystem::path& file, int quality = 85);  // quality 0..100

}  // namespace art
