#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"

namespace engine {

// The longest run a layout makes, in bytes. Longer stretches of one style are split into runs
// of this size, so that a run is measured and rasterized in bounded time and memory, and the
// back ends rasterize only the runs in view.
constexpr size_t MaxRunBytes = 192;
constexpr std::string_view EllipsisMark = "\u2026";

// Lays parsed spans out at one base size. Greedy line breaking: words (runs of non-space text,
// possibly across style changes) go on the current line while they fit; the spaces at a break
// are dropped; a word wider than the whole box ends the text in an ellipsis (Ellipsis) or is
// broken between code points (otherwise). Explicit line
// breaks ("\n") always start a new line.
//
// Every piece (a word or a run of spaces of one style) is measured once, shaped as a whole, and
// a line's width is the sum of its pieces, so breaking costs time linear in the text. A piece
// longer than a run is measured by its glyph advances, which stop counting once past the box.
class TextLayoutBuilder {
public:
    // `capped`: the parsed text was cut at MaxCharacters (and ends in the ellipsis already).
    TextLayoutBuilder(const ParsedText& parsed, const TextSettings& settings, float boxWidth, float boxHeight,
                      FontLibrary& fonts, bool capped)
        : _parsed(parsed),
          _settings(settings),
          _boxWidth(boxWidth),
          _boxHeight(boxHeight),
          _fonts(fonts),
          _capped(capped) {}

    // Fills `layout` at `baseSize`. Returns whether the text fits the box without breaking a word
    // and without exceeding its height (as laid out before an ellipsis shortens it).
    bool Build(float baseSize, TextLayout& layout) {
        _baseSize = baseSize;
        _pieceWidths.assign(_parsed.Spans.size(), {});
        _lines.clear();
        _lines.emplace_back();
        _brokeWord = false;
        _cutWord = false;
        _stopped = false;
        BreakLines();
        float widest = 0;
        for (const auto& line : _lines) widest = std::max(widest, line.Width);
        Place(layout);
        bool fitsWidth = _boxWidth <= 0 || widest <= _boxWidth + 0.5f;
        bool fitsHeight = _boxHeight <= 0 || _fullHeight <= _boxHeight + 0.5f;
        return fitsWidth && fitsHeight && !_brokeWord && !_cutWord;
    }

private:
    struct Fragment {
        std::string Text;
        int Span = 0;
        float Width = 0;
    };
    struct Line {
        std::vector<Fragment> Fragments;
        float Width = 0;
        bool Cut = false;  // the rest of a line that does not wrap was left out (Ellipsis only)
    };
    struct Piece {
        std::string_view Text;
        int Span = 0;
    };

    int Pixels(int span) const { return FontLibrary::PixelSize(_baseSize * _parsed.Spans[span].SizeScale); }
    float Measure(int span, std::string_view text) {
        const TextSpan& s = _parsed.Spans[span];
        return _fonts.MeasureWidth(Pixels(span), s.Bold, s.Italic, text);
    }
    // The width of a piece: shaped when it is short, else the sum of its advances, counted no
    // further than `limit` (a result above `limit` only says "wider").
    float MeasurePiece(int span, std::string_view text, float limit) {
        if (text.size() <= MaxRunBytes) {
            // Words repeat (a description says "the" a hundred times): each is shaped once.
            auto& known = _pieceWidths[span];
            if (auto it = known.find(text); it != known.end()) return it->second;
            const float width = Measure(span, text);
            known.emplace(text, width);
            return width;
        }
        const TextSpan& s = _parsed.Spans[span];
        const int px = Pixels(span);
        float sum = 0;
        for (size_t i = 0; i < text.size() && sum <= limit; i = utf8::Next(text, i))
            sum += _fonts.Advance(px, s.Bold, s.Italic, utf8::Decode(text, i));
        return sum;
    }
    bool Wraps() const { return _settings.Wrap && _boxWidth > 0; }
    // A line that does not wrap stops taking text once it is wider than the box, when the
    // ellipsis will end it there anyway.
    bool CutsLongLines() const { return !Wraps() && _boxWidth > 0 && _settings.Overflow == TextOverflow::Ellipsis; }

    void BreakLines() {
        std::vector<Piece> word, spaces;
        auto flushWord = [&] {
            if (!word.empty()) PlaceWord(word, spaces);
            word.clear();
        };
        for (int s = 0; s < static_cast<int>(_parsed.Spans.size()); ++s) {
            std::string_view text = _parsed.Spans[s].Text;
            size_t i = 0;
            while (i < text.size()) {
                char c = text[i];
                if (_stopped) break;
                if (c == '\n' || c == '\r') {
                    flushWord();
                    spaces.clear();
                    // "\r\n" is one break.
                    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
                    _lines.emplace_back();
                    continue;
                }
                bool space = c == ' ' || c == '\t';
                size_t j = i;
                while (j < text.size() && text[j] != '\n' && text[j] != '\r' &&
                       ((text[j] == ' ' || text[j] == '\t') == space))
                    ++j;
                if (_stopped || _lines.back().Cut) {
                    i = j;
                    continue;
                }
                if (space) {
                    flushWord();
                    spaces.push_back({text.substr(i, j - i), s});
                } else {
                    word.push_back({text.substr(i, j - i), s});
                }
                i = j;
            }
        }
        flushWord();
    }

    void PlaceWord(const std::vector<Piece>& word, std::vector<Piece>& spaces) {
        const float limit = Wraps() ? _boxWidth : std::numeric_limits<float>::infinity();
        float spacesWidth = 0, wordWidth = 0;
        std::vector<float> widths, spaceWidths;
        for (const auto& p : spaces) {
            spaceWidths.push_back(MeasurePiece(p.Span, p.Text, limit));
            spacesWidth += spaceWidths.back();
        }
        for (const auto& p : word) {
            widths.push_back(MeasurePiece(p.Span, p.Text, limit));
            wordWidth += widths.back();
        }
        Line* line = &_lines.back();
        if (Wraps() && !line->Fragments.empty() && line->Width + spacesWidth + wordWidth > _boxWidth) {
            _lines.emplace_back();
            line = &_lines.back();
            spaces.clear();
        }
        for (size_t i = 0; i < spaces.size(); ++i) Add(*line, spaces[i].Span, spaces[i].Text, spaceWidths[i]);
        spaces.clear();
        if (!Wraps() || line->Width + wordWidth <= _boxWidth) {
            for (size_t i = 0; i < word.size(); ++i) Add(*line, word[i].Span, word[i].Text, widths[i]);
            if (CutsLongLines() && line->Width > _boxWidth) line->Cut = true;
            return;
        }
        // Wider than the box on a line of its own. A text that ends in an ellipsis ends here
        // with it (the word is cut by Ellipsize and nothing after it is laid out); any other
        // text breaks the word between code points.
        if (_settings.Overflow == TextOverflow::Ellipsis) {
            _cutWord = true;
            for (size_t i = 0; i < word.size(); ++i) Add(*line, word[i].Span, word[i].Text, widths[i]);
            line->Cut = true;
            _stopped = true;
            return;
        }
        _brokeWord = true;
        for (const auto& p : word) {
            std::string_view rest = p.Text;
            while (!rest.empty()) {
                line = &_lines.back();
                auto [bytes, width, full] = Fit(p.Span, rest, _boxWidth - line->Width);
                if (bytes == 0) {
                    if (!line->Fragments.empty()) {
                        _lines.emplace_back();
                        continue;
                    }
                    bytes = utf8::Next(rest, 0);  // not even one fits: at least one per line
                    width = Measure(p.Span, rest.substr(0, bytes));
                    full = true;
                }
                Add(*line, p.Span, rest.substr(0, bytes), width);
                rest.remove_prefix(bytes);
                if (!rest.empty() && full) _lines.emplace_back();
            }
        }
    }

    struct Fitted {
        size_t Bytes = 0;
        float Width = 0;
        bool Full = false;  // the next code point would not fit (rather than: a run is long enough)
    };
    // The longest prefix of `text`, at most a run long, that fits into `room`, shaped.
    Fitted Fit(int span, std::string_view text, float room) {
        const TextSpan& s = _parsed.Spans[span];
        const int px = Pixels(span);
        // Advances find the candidate in one pass; shaping (kerning) may make it a little wider,
        // and then code points come off its end until it fits.
        float sum = 0;
        size_t bytes = 0;
        bool full = false;
        while (bytes < text.size()) {
            size_t next = utf8::Next(text, bytes);
            float advance = _fonts.Advance(px, s.Bold, s.Italic, utf8::Decode(text, bytes));
            if (sum + advance > room) {
                full = true;
                break;
            }
            if (next > MaxRunBytes) break;
            sum += advance;
            bytes = next;
        }
        float width = bytes ? Measure(span, text.substr(0, bytes)) : 0;
        while (bytes > 0 && width > room) {
            full = true;
            size_t previous = 0;
            for (size_t i = 0; i < bytes; i = utf8::Next(text, i)) previous = i;
            bytes = previous;
            width = bytes ? Measure(span, text.substr(0, bytes)) : 0;
        }
        return {bytes, width, full};
    }

    // Appends a piece to a line; `width` < 0: measure it. Pieces of one span share a run up to
    // MaxRunBytes; a longer piece (a line that does not wrap) is split into runs.
    void Add(Line& line, int span, std::string_view text, float width) {
        if (text.size() > MaxRunBytes) {
            while (!text.empty()) {
                size_t cut = 0;
                while (cut < text.size()) {
                    size_t next = utf8::Next(text, cut);
                    if (next > MaxRunBytes && cut > 0) break;
                    cut = next;
                }
                Add(line, span, text.substr(0, cut), -1);
                text.remove_prefix(cut);
                if (CutsLongLines() && line.Width > _boxWidth) break;
            }
            return;
        }
        if (width < 0) width = Measure(span, text);
        line.Width += width;
        if (!line.Fragments.empty()) {
            Fragment& last = line.Fragments.back();
            if (last.Span == span && last.Text.size() + text.size() <= MaxRunBytes) {
                const size_t from = last.Text.size();
                last.Text.append(text);
                std::replace(last.Text.begin() + static_cast<std::ptrdiff_t>(from), last.Text.end(), '\t', ' ');
                last.Width += width;
                return;
            }
        }
        Fragment fragment{std::string(text), span, width};
        std::replace(fragment.Text.begin(), fragment.Text.end(), '\t', ' ');
        line.Fragments.push_back(std::move(fragment));
    }

    // Shortens a line so that it and the ellipsis fit the box width, and appends the ellipsis.
    void Ellipsize(Line& line) {
        const int span = line.Fragments.empty() ? 0 : line.Fragments.back().Span;
        if (_parsed.Spans.empty()) return;
        const float mark = Measure(span, EllipsisMark);
        const float budget = _boxWidth > 0 ? _boxWidth - mark : std::numeric_limits<float>::infinity();
        while (!line.Fragments.empty() && line.Width > budget) {
            Fragment& last = line.Fragments.back();
            const float before = line.Width - last.Width;
            if (before >= budget) {
                line.Width = before;
                line.Fragments.pop_back();
                continue;
            }
            Fitted kept = Fit(last.Span, last.Text, budget - before);
            last.Text.resize(kept.Bytes);
            last.Width = kept.Width;
            line.Width = before + kept.Width;
            if (last.Text.empty()) line.Fragments.pop_back();
            break;
        }
        // No space before the mark.
        while (!line.Fragments.empty()) {
            Fragment& last = line.Fragments.back();
            size_t end = last.Text.find_last_not_of(' ');
            if (end == last.Text.size() - 1) break;
            line.Width -= last.Width;
            last.Text.resize(end == std::string::npos ? 0 : end + 1);
            if (last.Text.empty()) {
                line.Fragments.pop_back();
                continue;
            }
            last.Width = Measure(last.Span, last.Text);
            line.Width += last.Width;
            break;
        }
        Add(line, line.Fragments.empty() ? span : line.Fragments.back().Span, EllipsisMark, mark);
    }

    void Place(TextLayout& layout) {
        layout._runs.clear();
        struct LineBox {
            float Top = 0, Height = 0, Baseline = 0;
        };
        std::vector<LineBox> boxes;
        boxes.reserve(_lines.size());
        float y = 0;
        FontMetrics baseMetrics = _fonts.Metrics(FontLibrary::PixelSize(_baseSize), _settings.Bold, _settings.Italic);
        for (auto& line : _lines) {
            FontMetrics m = baseMetrics;
            if (!line.Fragments.empty()) m = {};
            int lastSpan = -1;
            for (auto& f : line.Fragments) {
                if (f.Span == lastSpan) continue;
                lastSpan = f.Span;
                const TextSpan& s = _parsed.Spans[f.Span];
                FontMetrics fm = _fonts.Metrics(Pixels(f.Span), s.Bold, s.Italic);
                m.Ascent = std::max(m.Ascent, fm.Ascent);
                m.Descent = std::max(m.Descent, fm.Descent);
                m.LineSkip = std::max(m.LineSkip, fm.LineSkip);
            }
            float height = std::max(m.LineSkip, m.Ascent + m.Descent);
            if (!boxes.empty()) y += boxes.back().Height * (_settings.LineSpacing - 1);
            boxes.push_back({y, height, m.Ascent + (height - m.Ascent - m.Descent) / 2});
            y += height;
        }

        _fullHeight = boxes.empty() ? 0 : boxes.back().Top + boxes.back().Height;
        size_t kept = boxes.size();
        if (_settings.Overflow != TextOverflow::Overflow && _boxHeight > 0) {
            // Lines that do not fit the height are dropped; the first line always stays.
            kept = 1;
            while (kept < boxes.size() && boxes[kept].Top + boxes[kept].Height <= _boxHeight + 0.5f) ++kept;
        }
        layout._droppedLines = kept < boxes.size();
        layout._ellipsized = _capped;
        if (_settings.Overflow == TextOverflow::Ellipsis && kept > 0) {
            bool cutLines = false;
            for (size_t i = 0; i < kept; ++i) {
                Line& line = _lines[i];
                const bool last = i + 1 == kept;
                if ((last && layout._droppedLines) || line.Cut ||
                    (!Wraps() && _boxWidth > 0 && line.Width > _boxWidth + 0.5f)) {
                    Ellipsize(line);
                    cutLines = true;
                }
            }
            layout._ellipsized = layout._ellipsized || cutLines;
        }
        float height = kept ? boxes[kept - 1].Top + boxes[kept - 1].Height : 0;
        float width = 0;
        for (size_t i = 0; i < kept; ++i) width = std::max(width, _lines[i].Width);

        float frameWidth = _boxWidth > 0 ? _boxWidth : width;
        float frameHeight = _boxHeight > 0 ? _boxHeight : height;
        float offsetY = 0;
        if (_settings.AlignV == TextAlignV::Middle)
            offsetY = (frameHeight - height) / 2;
        else if (_settings.AlignV == TextAlignV::Bottom)
            offsetY = frameHeight - height;

        float left = std::numeric_limits<float>::infinity(), top = left, right = -left, bottom = -left;
        for (size_t i = 0; i < kept; ++i) {
            const LineBox& box = boxes[i];
            const Line& line = _lines[i];
            float x = 0;
            if (_settings.AlignH == TextAlignH::Center)
                x = (frameWidth - line.Width) / 2;
            else if (_settings.AlignH == TextAlignH::Right)
                x = frameWidth - line.Width;
            for (auto& f : _lines[i].Fragments) {
                const TextSpan& s = _parsed.Spans[f.Span];
                TextRunPlacement run;
                run.Text = std::move(f.Text);
                run.X = x;
                run.Y = box.Top + offsetY;
                run.Width = f.Width;
                run.Height = box.Height;
                run.Baseline = box.Baseline;
                run.FontSize = static_cast<float>(Pixels(f.Span));
                run.Bold = s.Bold;
                run.Italic = s.Italic;
                run.RunColor = s.SpanColor;
                run.Link = s.Link;
                left = std::min(left, run.X);
                top = std::min(top, run.Y);
                right = std::max(right, run.X + run.Width);
                bottom = std::max(bottom, run.Y + run.Height);
                layout._runs.push_back(std::move(run));
                x += f.Width;
            }
        }
        layout._bounds = layout._runs.empty() ? ScreenRect{} : ScreenRect{left, top, right - left, bottom - top};
        layout._size = {width, height};
        layout._lineCount = static_cast<int>(kept);
        layout._fontSizeUsed = _baseSize;
        layout._brokeWord = _brokeWord;
    }

    const ParsedText& _parsed;
    const TextSettings& _settings;
    float _boxWidth, _boxHeight;
    FontLibrary& _fonts;
    bool _capped;
    float _baseSize = 0;
    float _fullHeight = 0;  // before truncation
    bool _brokeWord = false;  // a word was split across lines
    bool _cutWord = false;    // a word wider than the box ended the text (Ellipsis)
    bool _stopped = false;    // no more text is laid out
    std::vector<Line> _lines;
    // Widths of the pieces measured at this base size, per span; the keys view the spans' text.
    std::vector<std::unordered_map<std::string_view, float>> _pieceWidths;

public:
    // Cuts the parsed text after `maxCharacters` code points and marks the cut with an ellipsis.
    static bool Cap(ParsedText& parsed, size_t maxCharacters) {
        if (maxCharacters == 0) return false;
        size_t count = 0;
        for (size_t s = 0; s < parsed.Spans.size(); ++s) {
            std::string& text = parsed.Spans[s].Text;
            for (size_t i = 0; i < text.size(); i = utf8::Next(text, i)) {
                if (count++ < maxCharacters) continue;
                text.resize(i);
                text.append(EllipsisMark);
                parsed.Spans.resize(s + 1);
                return true;
            }
        }
        return false;
    }

    static std::shared_ptr<TextLayout> Make(std::string_view text, const TextSettings& settings, float boxWidth,
                                            float boxHeight, bool allowAutoSize) {
        auto layout = std::make_shared<TextLayout>();
        ParsedText parsed = ParseMarkup(text, settings);
        const bool capped = Cap(parsed, settings.MaxCharacters);
        layout->_plain = parsed.Plain;
        layout->_links = parsed.Links;
        layout->_boxWidth = boxWidth;
        layout->_boxHeight = boxHeight;

        FontLibrary& fonts = FontLibrary::Instance();
        auto lock = fonts.Lock();
        TextLayoutBuilder builder(parsed, settings, boxWidth, boxHeight, fonts, capped);
        bool autoSize = allowAutoSize && settings.AutoSize && (boxWidth > 0 || boxHeight > 0);
        if (!autoSize) {
            builder.Build(settings.FontSize, *layout);
        } else if (!AutoSize(builder, settings, *layout) && settings.WrapAtMinSize && !settings.Wrap && boxWidth > 0) {
            // One line does not hold it even at the smallest size: it wraps, at the largest size
            // whose lines fit, before anything is cut.
            TextSettings wrapped = settings;
            wrapped.Wrap = true;
            TextLayoutBuilder wrapping(parsed, wrapped, boxWidth, boxHeight, fonts, capped);
            AutoSize(wrapping, wrapped, *layout);
        }
        if (allowAutoSize && settings.Balance) Balance(parsed, settings, fonts, capped, layout);
        return layout;
    }

    // Narrows the box of a wrapped layout of several lines as far as it keeps its number of lines,
    // at the size it was laid out at, and places the narrower lines in the full box.
    static void Balance(const ParsedText& parsed, const TextSettings& settings, FontLibrary& fonts, bool capped,
                        std::shared_ptr<TextLayout>& layout) {
        const float boxWidth = layout->_boxWidth, boxHeight = layout->_boxHeight;
        const int lines = layout->_lineCount;
        if (!settings.Wrap || boxWidth <= 0 || lines < 2 || layout->_brokeWord || layout->_droppedLines ||
            layout->_ellipsized)
            return;
        TextSettings fixed = settings;
        fixed.AutoSize = false;
        fixed.FontSize = layout->_fontSizeUsed;
        auto keeps = [&](float width, TextLayout& out) {
            TextLayoutBuilder narrow(parsed, fixed, width, boxHeight, fonts, capped);
            narrow.Build(fixed.FontSize, out);
            return out._lineCount == lines && !out._brokeWord && !out._droppedLines && !out._ellipsized;
        };
        // Fewer lines never come from a narrower box, so the widths that keep the count form
        // one range up to the box's width: bisect to a pixel.
        float lo = boxWidth / lines, hi = boxWidth;
        while (hi - lo > 1) {
            const float mid = (lo + hi) / 2;
            TextLayout trial;
            if (keeps(mid, trial))
                hi = mid;
            else
                lo = mid;
        }
        if (hi >= boxWidth) return;
        auto balanced = std::make_shared<TextLayout>();
        balanced->_plain = layout->_plain;
        balanced->_links = layout->_links;
        if (!keeps(hi, *balanced)) return;
        const float shift = settings.AlignH == TextAlignH::Center  ? (boxWidth - hi) / 2
                            : settings.AlignH == TextAlignH::Right ? boxWidth - hi
                                                                   : 0;
        for (auto& run : balanced->_runs) run.X += shift;
        if (!balanced->_runs.empty()) balanced->_bounds.X += shift;
        balanced->_boxWidth = boxWidth;
        balanced->_boxHeight = boxHeight;
        layout = std::move(balanced);
    }

    // Builds `layout` at the largest whole size of the settings' range that fits; at the
    // smallest when none does. Returns whether it fits.
    static bool AutoSize(TextLayoutBuilder& builder, const TextSettings& settings, TextLayout& layout) {
        // Fitting shrinks as the size grows, so bisect. Most texts fit at their largest size:
        // that one is tried first, and is then the only one measured (every size measured costs
        // its glyphs, and a font of its own on first use).
        int lo = static_cast<int>(std::ceil(std::max(1.0f, settings.MinSize)));
        int hi = std::max(lo, static_cast<int>(std::floor(settings.MaxSize)));
        if (builder.Build(static_cast<float>(hi), layout)) return true;
        --hi;
        int best = lo, built = hi + 1;
        bool fits = false;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            built = mid;
            if (builder.Build(static_cast<float>(mid), layout)) {
                best = mid;
                fits = true;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (built != best) builder.Build(static_cast<float>(best), layout);
        return fits;
    }
};

std::shared_ptr<const TextLayout> TextLayout::Create(std::string_view text, const TextSettings& settings,
                                                     float boxWidth, float boxHeight) {
    return TextLayoutBuilder::Make(text, settings, boxWidth, boxHeight, true);
}

Vector2 TextLayout::PreferredSize(std::string_view text, const TextSettings& settings, float width) {
    return CreatePreferred(text, settings, width)->Size();
}

std::shared_ptr<const TextLayout> TextLayout::CreatePreferred(std::string_view text, const TextSettings& settings,
                                                              float width) {
    TextSettings unbounded = settings;
    unbounded.Overflow = TextOverflow::Overflow;
    return TextLayoutBuilder::Make(text, unbounded, width, 0, false);
}

std::optional<std::string> TextLayout::LinkAt(Vector2 point) const {
    for (const auto& run : _runs) {
        if (run.Link < 0 || run.Link >= static_cast<int>(_links.size())) continue;
        if (ScreenRect{run.X, run.Y, run.Width, run.Height}.Contains(point)) return _links[run.Link];
    }
    return std::nullopt;
}

}  // namespace engine
