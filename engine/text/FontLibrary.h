#pragma once
// FontLibrary: the interface font and its open sizes, shared by every text layout and by the
// rasterizer of the render back ends.
//
// The font is a Unicode sans found through fontconfig ("DejaVu Sans", else whatever
// "sans-serif" resolves to), in four faces: regular, bold, italic and bold italic. A face the
// system lacks is synthesized from the nearest one by SDL_ttf's style flags (italic as a
// shear, bold as an emboldened outline). Text is shaped by HarfBuzz inside SDL_ttf.
//
// FreeType faces must not be used from two threads at once, so every use of a TTF_Font goes
// through a Lock(): layouts on worker threads and rasterization on the main thread take turns.
// When no font file can be found at all, Font() returns null; layouts then measure with
// approximate metrics and nothing is rasterized (an error is logged once).

#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <tuple>
#include <vector>

// SDL_ttf's own name for its font type, declared here so that the header need not include SDL_ttf.
struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier)
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontMetrics {
    float Ascent = 0;    // pixels above the baseline
    float Descent = 0;   // pixels below the baseline (positive)
    float LineSkip = 0;  // recommended distance between two baselines
};

class FontLibrary {
public:
    static FontLibrary& Instance();

    // Holds the library for the caller; every other member requires it.
    [[nodiscard]] std::unique_lock<std::mutex> Lock() { return std::unique_lock(_mutex); }

    // The font at `pixelSize` (em size in logical pixels, at least 1), opened on first use and
    // kept for the process. Null when no font file exists.
    TTF_Font* Font(int pixelSize, bool bold, bool italic);
    FontMetrics Metrics(int pixelSize, bool bold, bool italic);
    // Width in pixels of `utf8` drawn on one line, shaped as a whole.
    float MeasureWidth(int pixelSize, bool bold, bool italic, std::string_view utf8);
    // The horizontal advance in pixels of one code point's glyph, unshaped (no kerning), cached
    // per font. Line breaking sums these to find where a long run reaches a width in time linear
    // in the run, and then shapes only that piece.
    float Advance(int pixelSize, bool bold, bool italic, char32_t codePoint);
    // How many bytes of `utf8` (whole code points) fit into `maxWidth` pixels; 0 when not even
    // the first code point does. Looks at no more of `utf8` than can fit (at most 4 KiB), so its
    // cost does not depend on the length of the text.
    size_t FittingPrefix(int pixelSize, bool bold, bool italic, std::string_view utf8, float maxWidth);

    // The file behind a face (empty when none was found), for diagnostics and tests.
    std::filesystem::path FontFile(bool bold, bool italic);

    // The pixel size a layout size maps to.
    static int PixelSize(float size);

private:
    FontLibrary() = default;
    struct Face {
        std::filesystem::path File;
        int SynthesizedStyle = 0;  // TTF_STYLE_* flags SDL_ttf adds for a missing face
        bool Resolved = false;
    };
    Face& ResolveFace(bool bold, bool italic);

    std::mutex _mutex;
    bool _ttfReady = false;
    bool _reportedMissing = false;
    Face _faces[4];
    std::map<std::tuple<int, bool, bool>, TTF_Font*> _fonts;  // kept open for the process
    // Advances of the Basic Multilingual Plane per font, filled on first use (negative: unknown).
    std::map<TTF_Font*, std::vector<float>> _advances;
};

}  // namespace engine
