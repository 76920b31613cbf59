#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Families in order of preference; fontconfig takes the first one installed.
constexpr const char* FontFamilies = "DejaVu Sans,sans-serif";

struct Match {
    std::filesystem::path File;
    int Weight = FC_WEIGHT_REGULAR;
    int Slant = FC_SLANT_ROMAN;
};

// Caller has fontconfig initialised.
Match FindWithFontconfig(bool bold, bool italic) {
    Match result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FontFamilies));
    if (!pattern) return result;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &outcome);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result.File = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &result.Weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &result.Slant);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    // Never destroyed: fonts stay open until the process ends, and layouts on worker threads
    // may still be measuring while static destructors run.
    static FontLibrary* library = new FontLibrary();
    return *library;
}

int FontLibrary::PixelSize(float size) {
    long px = std::lround(size);
    return px < 1 ? 1 : static_cast<int>(px);
}

FontLibrary::Face& FontLibrary::ResolveFace(bool bold, bool italic) {
    Face& wanted = _faces[(bold ? 1 : 0) + (italic ? 2 : 0)];
    if (wanted.Resolved) return wanted;
    // All four faces at once, then fontconfig is shut down again: nothing else needs it, and
    // its configuration would otherwise stay allocated for the process.
    bool ready = FcInit();
    for (int i = 0; i < 4; ++i) {
        Face& face = _faces[i];
        bool b = (i & 1) != 0, it = (i & 2) != 0;
        face.Resolved = true;
        if (!ready) continue;
        Match match = FindWithFontconfig(b, it);
        std::error_code ec;
        if (match.File.empty() || !std::filesystem::exists(match.File, ec)) continue;
        face.File = match.File;
        if (it && match.Slant == FC_SLANT_ROMAN) face.SynthesizedStyle |= TTF_STYLE_ITALIC;
        if (b && match.Weight < FC_WEIGHT_DEMIBOLD) face.SynthesizedStyle |= TTF_STYLE_BOLD;
    }
    if (ready) FcFini();
    return wanted;
}

std::filesystem::path FontLibrary::FontFile(bool bold, bool italic) { return ResolveFace(bold, italic).File; }

TTF_Font* FontLibrary::Font(int pixelSize, bool bold, bool italic) {
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_tuple(pixelSize, bold, italic);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;

    if (!_ttfReady) {
        if (TTF_Init() != 0) {
            if (!_reportedMissing) Log::Error(std::string("Text: SDL_ttf cannot start: ") + TTF_GetError());
            _reportedMissing = true;
            return nullptr;
        }
        _ttfReady = true;
    }
    Face& face = ResolveFace(bold, italic);
    TTF_Font* font = nullptr;
    if (!face.File.empty()) font = TTF_OpenFont(face.File.c_str(), pixelSize);
    if (!font) {
        if (!_reportedMissing)
            Log::Error(
                "Text: no interface font found through fontconfig (install fonts-dejavu-core); "
                "text is measured approximately and not drawn");
        _reportedMissing = true;
        _fonts[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontStyle(font, face.SynthesizedStyle);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts[key] = font;
    return font;
}

FontMetrics FontLibrary::Metrics(int pixelSize, bool bold, bool italic) {
    TTF_Font* font = Font(pixelSize, bold, italic);
    if (!font) {
        float px = static_cast<float>(pixelSize);
        return {px * 0.93f, px * 0.24f, px * 1.17f};
    }
    FontMetrics m;
    m.Ascent = static_cast<float>(TTF_FontAscent(font));
    m.Descent = static_cast<float>(-TTF_FontDescent(font));
    m.LineSkip = static_cast<float>(std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)));
    return m;
}

float FontLibrary::MeasureWidth(int pixelSize, bool bold, bool italic, std::string_view utf8) {
    if (utf8.empty()) return 0;
    TTF_Font* font = Font(pixelSize, bold, italic);
    if (!font) return static_cast<float>(utf8::CountCodePoints(utf8)) * pixelSize * 0.55f;
    std::string text(utf8);  // SDL_ttf wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float FontLibrary::Advance(int pixelSize, bool bold, bool italic, char32_t codePoint) {
    TTF_Font* font = Font(pixelSize, bold, italic);
    if (!font) return pixelSize * 0.55f;
    auto measure = [&] {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0.0f;
        return static_cast<float>(advance);
    };
    if (codePoint >= 0x10000) return measure();
    std::vector<float>& table = _advances[font];
    if (table.size() <= codePoint) table.resize(std::min<size_t>(0x10000, (codePoint | 0xFF) + 1), -1);
    float& cached = table[codePoint];
    if (cached < 0) cached = measure();
    return cached;
}

// However wide the box, a prefix is looked for within this many bytes, so that a run of glyphs
// without advances (combining marks) cannot make every call walk the whole text.
constexpr size_t MaxFittingBytes = 4096;

size_t FontLibrary::FittingPrefix(int pixelSize, bool bold, bool italic, std::string_view utf8, float maxWidth) {
    // Only the code points whose advances reach maxWidth can be part of the answer (shaping
    // moves a width by a few pixels, not by a glyph), so a long text costs no more than a short one.
    float sum = 0;
    size_t window = 0;
    while (window < utf8.size() && window < MaxFittingBytes && sum <= maxWidth + pixelSize) {
        sum += Advance(pixelSize, bold, italic, utf8::Decode(utf8, window));
        window = utf8::Next(utf8, window);
    }
    utf8 = utf8.substr(0, window);
    std::vector<size_t> ends;
    utf8::Boundaries(utf8, ends);
    // The widest prefix whose shaped width fits; widths grow with the prefix, so bisect.
    size_t lo = 0, hi = ends.size();
    while (lo < hi) {
        size_t mid = (lo + hi + 1) / 2;
        if (MeasureWidth(pixelSize, bold, italic, utf8.substr(0, ends[mid - 1])) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo == 0 ? 0 : ends[lo - 1];
}

}  // namespace engine
