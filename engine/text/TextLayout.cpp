#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextMarkup.h"
#include "engine/text/Utf8.h"

namespace engine {

// Lays parsed spans out at one base size. Greedy line breaking: words (runs of non-space text,
// possibly across style changes) go on the current line while they fit; the spaces at a break
// are dropped; a word wider than the whole box is broken between code points. Explicit line
// breaks ("\n") always start a new line.
class TextLayoutBuilder {
public:
    TextLayoutBuilder(const ParsedText& parsed, const TextSettings& settings, float boxWidth, float boxHeight,
                      FontLibrary& fonts)
        : _parsed(parsed), _settings(settings), _boxWidth(boxWidth), _boxHeight(boxHeight), _fonts(fonts) {}

    // Fills `layout` at `baseSize`. Returns whether the text fits the box without breaking a word
    // and without exceeding its height.
    bool Build(float baseSize, TextLayout& layout) {
        _baseSize = baseSize;
        _lines.clear();
        _lines.emplace_back();
        _brokeWord = false;
        BreakLines();
        Place(layout);
        bool fitsWidth = _boxWidth <= 0 || layout._size.X <= _boxWidth + 0.5f;
        bool fitsHeight = _boxHeight <= 0 || _fullHeight <= _boxHeight + 0.5f;
        return fitsWidth && fitsHeight && !_brokeWord;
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
    };

    int Pixels(int span) const { return FontLibrary::PixelSize(_baseSize * _parsed.Spans[span].SizeScale); }
    float Measure(int span, std::string_view text) {
        const TextSpan& s = _parsed.Spans[span];
        return _fonts.MeasureWidth(Pixels(span), s.Bold, s.Italic, text);
    }
    bool Wraps() const { return _settings.Wrap && _boxWidth > 0; }

    void BreakLines() {
        std::vector<Fragment> word, spaces;
        auto flushWord = [&] {
            if (!word.empty()) PlaceWord(word, spaces);
            word.clear();
        };
        for (int s = 0; s < static_cast<int>(_parsed.Spans.size()); ++s) {
            std::string_view text = _parsed.Spans[s].Text;
            size_t i = 0;
            while (i < text.size()) {
                char c = text[i];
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
                std::string piece(text.substr(i, j - i));
                if (space) {
                    flushWord();
                    std::replace(piece.begin(), piece.end(), '\t', ' ');
                    spaces.push_back({std::move(piece), s, 0});
                } else {
                    word.push_back({std::move(piece), s, 0});
                }
                i = j;
            }
        }
        flushWord();
    }

    void PlaceWord(std::vector<Fragment>& word, std::vector<Fragment>& spaces) {
        Line* line = &_lines.back();
        if (Wraps() && !line->Fragments.empty()) {
            std::vector<Fragment> extra = spaces;
            extra.insert(extra.end(), word.begin(), word.end());
            if (WidthWith(*line, extra) > _boxWidth) {
                _lines.emplace_back();
                line = &_lines.back();
                spaces.clear();
            }
        }
        for (auto& f : spaces) Add(*line, std::move(f));
        spaces.clear();
        if (!Wraps() || WidthWith(*line, word) <= _boxWidth) {
            for (auto& f : word) Add(*line, std::move(f));
            return;
        }
        // Wider than the box on a line of its own: break between code points.
        _brokeWord = true;
        for (auto& f : word) {
            std::string_view rest = f.Text;
            while (!rest.empty()) {
                line = &_lines.back();
                const TextSpan& s = _parsed.Spans[f.Span];
                size_t fit = _fonts.FittingPrefix(Pixels(f.Span), s.Bold, s.Italic, rest, _boxWidth - line->Width);
                if (fit == 0) {
                    if (!line->Fragments.empty()) {
                        _lines.emplace_back();
                        continue;
                    }
                    fit = utf8::Next(rest, 0);  // not even one fits: at least one per line
                }
                Add(*line, {std::string(rest.substr(0, fit)), f.Span, 0});
                rest.remove_prefix(fit);
                if (!rest.empty()) _lines.emplace_back();
            }
        }
    }

    // The width the line would have with `extra` appended. Fragments of one span are measured
    // as a whole, as they are drawn, because shaping and rounding make a run narrower or wider
    // than the sum of its pieces.
    float WidthWith(const Line& line, const std::vector<Fragment>& extra) {
        float width = line.Width;
        int span = line.Fragments.empty() ? -1 : line.Fragments.back().Span;
        std::string tail = line.Fragments.empty() ? std::string() : line.Fragments.back().Text;
        if (!line.Fragments.empty()) width -= line.Fragments.back().Width;
        for (const auto& f : extra) {
            if (f.Span != span) {
                if (span >= 0) width += Measure(span, tail);
                span = f.Span;
                tail.clear();
            }
            tail += f.Text;
        }
        if (span >= 0) width += Measure(span, tail);
        return width;
    }

    void Add(Line& line, Fragment fragment) {
        if (!line.Fragments.empty() && line.Fragments.back().Span == fragment.Span) {
            Fragment& last = line.Fragments.back();
            line.Width -= last.Width;
            last.Text += fragment.Text;
            last.Width = Measure(last.Span, last.Text);
            line.Width += last.Width;
            return;
        }
        fragment.Width = Measure(fragment.Span, fragment.Text);
        line.Width += fragment.Width;
        line.Fragments.push_back(std::move(fragment));
    }

    void Place(TextLayout& layout) {
        layout._runs.clear();
        struct LineBox {
            float Top = 0, Height = 0, Baseline = 0, Width = 0;
        };
        std::vector<LineBox> boxes;
        float y = 0, width = 0;
        FontMetrics baseMetrics = _fonts.Metrics(FontLibrary::PixelSize(_baseSize), _settings.Bold, _settings.Italic);
        for (auto& line : _lines) {
            FontMetrics m = baseMetrics;
            if (!line.Fragments.empty()) m = {};
            for (auto& f : line.Fragments) {
                const TextSpan& s = _parsed.Spans[f.Span];
                FontMetrics fm = _fonts.Metrics(Pixels(f.Span), s.Bold, s.Italic);
                m.Ascent = std::max(m.Ascent, fm.Ascent);
                m.Descent = std::max(m.Descent, fm.Descent);
                m.LineSkip = std::max(m.LineSkip, fm.LineSkip);
            }
            float height = std::max(m.LineSkip, m.Ascent + m.Descent);
            if (!boxes.empty()) y += boxes.back().Height * (_settings.LineSpacing - 1);
            boxes.push_back({y, height, m.Ascent + (height - m.Ascent - m.Descent) / 2, line.Width});
            y += height;
            width = std::max(width, line.Width);
        }

        _fullHeight = boxes.empty() ? 0 : boxes.back().Top + boxes.back().Height;
        size_t kept = boxes.size();
        if (_settings.Overflow == TextOverflow::Truncate && _boxHeight > 0) {
            // Lines that do not fit the height are dropped; the first line always stays.
            kept = 1;
            while (kept < boxes.size() && boxes[kept].Top + boxes[kept].Height <= _boxHeight + 0.5f) ++kept;
        }
        float height = kept ? boxes[kept - 1].Top + boxes[kept - 1].Height : 0;
        width = 0;
        for (size_t i = 0; i < kept; ++i) width = std::max(width, boxes[i].Width);

        float frameWidth = _boxWidth > 0 ? _boxWidth : width;
        float frameHeight = _boxHeight > 0 ? _boxHeight : height;
        float offsetY = 0;
        if (_settings.AlignV == TextAlignV::Middle) offsetY = (frameHeight - height) / 2;
        else if (_settings.AlignV == TextAlignV::Bottom) offsetY = frameHeight - height;

        for (size_t i = 0; i < kept; ++i) {
            const LineBox& box = boxes[i];
            float x = 0;
            if (_settings.AlignH == TextAlignH::Center) x = (frameWidth - box.Width) / 2;
            else if (_settings.AlignH == TextAlignH::Right) x = frameWidth - box.Width;
            for (auto& f : _lines[i].Fragments) {
                const TextSpan& s = _parsed.Spans[f.Span];
                TextRunPlacement run;
                run.Text = f.Text;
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
                layout._runs.push_back(std::move(run));
                x += f.Width;
            }
        }
        layout._size = {width, height};
        layout._lineCount = static_cast<int>(kept);
        layout._fontSizeUsed = _baseSize;
    }

    const ParsedText& _parsed;
    const TextSettings& _settings;
    float _boxWidth, _boxHeight;
    FontLibrary& _fonts;
    float _baseSize = 0;
    float _fullHeight = 0;  // before truncation
    bool _brokeWord = false;
    std::vector<Line> _lines;


public:
    static std::shared_ptr<TextLayout> Make(std::string_view text, const TextSettings& settings, float boxWidth,
                                            float boxHeight, bool allowAutoSize) {
        auto layout = std::make_shared<TextLayout>();
        ParsedText parsed = ParseMarkup(text, settings);
        layout->_plain = parsed.Plain;
        layout->_links = parsed.Links;
        layout->_boxWidth = boxWidth;
        layout->_boxHeight = boxHeight;

        FontLibrary& fonts = FontLibrary::Instance();
        auto lock = fonts.Lock();
        TextLayoutBuilder builder(parsed, settings, boxWidth, boxHeight, fonts);
        bool autoSize = allowAutoSize && settings.AutoSize && (boxWidth > 0 || boxHeight > 0);
        if (!autoSize) {
            builder.Build(settings.FontSize, *layout);
            return layout;
        }
        // The largest whole size that fits; fitting shrinks as the size grows, so bisect.
        int lo = static_cast<int>(std::ceil(std::max(1.0f, settings.MinSize)));
        int hi = std::max(lo, static_cast<int>(std::floor(settings.MaxSize)));
        int best = lo;
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            if (builder.Build(static_cast<float>(mid), *layout)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        builder.Build(static_cast<float>(best), *layout);
        return layout;
    }
};

std::shared_ptr<const TextLayout> TextLayout::Create(std::string_view text, const TextSettings& settings,
                                                     float boxWidth, float boxHeight) {
    return TextLayoutBuilder::Make(text, settings, boxWidth, boxHeight, true);
}

Vector2 TextLayout::PreferredSize(std::string_view text, const TextSettings& settings, float width) {
    TextSettings unbounded = settings;
    unbounded.Overflow = TextOverflow::Overflow;
    return TextLayoutBuilder::Make(text, unbounded, width, 0, false)->Size();
}

std::optional<std::string> TextLayout::LinkAt(Vector2 point) const {
    for (const auto& run : _runs) {
        if (run.Link < 0 || run.Link >= static_cast<int>(_links.size())) continue;
        if (ScreenRect{run.X, run.Y, run.Width, run.Height}.Contains(point)) return _links[run.Link];
    }
    return std::nullopt;
}

}  // namespace engine
