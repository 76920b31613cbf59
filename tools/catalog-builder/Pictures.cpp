#include "Pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <mutex>

#include "FileBytes.h"

namespace catalog {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

std::string_view Extension(std::string_view fileName) {
    std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : fileName.substr(dot);
}

void InitializeDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

bool HasPictureExtension(std::string_view fileName) {
    std::string extension = Lower(Extension(fileName));
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

std::string_view PictureStem(std::string_view fileName) {
    if (!HasPictureExtension(fileName)) return fileName;
    return fileName.substr(0, fileName.size() - Extension(fileName).size());
}

const char* KeyExtension(PictureFormat format) { return format == PictureFormat::Png ? ".png" : ".jpg"; }

PictureFormat FormatOfExtension(std::string_view fileName) {
    return Lower(Extension(fileName)) == ".png" ? PictureFormat::Png : PictureFormat::Jpeg;
}

PictureCheck CheckPicture(const std::filesystem::path& file) {
    PictureCheck check;
    FileBytes read = ReadFileBytes(file);
    if (!read.Ok) {
        check.Problem = "cannot be read: " + read.Reason;
        return check;
    }
    const std::string& bytes = read.Bytes;
    const char* type = nullptr;
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) {
        check.Format = PictureFormat::Png;
        type = "PNG";
    } else if (bytes.starts_with("\xFF\xD8\xFF")) {
        check.Format = PictureFormat::Jpeg;
        type = "JPG";
        // The JPEG decoder fills a cut-off picture with grey and calls it a success, so the
        // end-of-image marker is looked for at the very end (a few bytes of padding allowed).
        std::size_t end = bytes.rfind("\xFF\xD9");
        if (end == std::string::npos || bytes.size() - end > 64) {
            check.Problem = "is a cut-off JPEG picture (it has no end-of-image marker)";
            return check;
        }
    } else {
        check.Problem = "is not a PNG or JPEG picture";
        return check;
    }

    InitializeDecoders();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? IMG_LoadTyped_RW(stream, 1, type) : nullptr;
    if (!surface) {
        check.Problem = std::string("cannot be decoded as ") + (check.Format == PictureFormat::Png ? "PNG" : "JPEG") +
                        ": " + IMG_GetError();
        return check;
    }
    check.Width = surface->w;
    check.Height = surface->h;
    SDL_FreeSurface(surface);
    check.Ok = check.Width > 0 && check.Height > 0;
    if (!check.Ok) check.Problem = "has no pixels";
    return check;
}

}  // namespace catalog
