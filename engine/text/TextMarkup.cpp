/*
 * Turns marked-up text into spans of one style each, plus the plain text and the list of link ids.
 * The parser walks the input once, alternating between pieces of literal text, which become spans
 * in the style in force, and tags, which change that style. Bold and italic are nesting depths,
 * while colour, size and link are stacks whose top applies. With RichText off the parser is
 * bypassed and the text becomes a single span.
 */
#include "engine/text/TextMarkup.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// Only tag names go through here, so <B> works like <b>, while values keep their case and "40PX"
// is refused as a size. The cast to unsigned char is needed because tolower is undefined for
// negative values, which UTF-8 bytes can be.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view value) {
    // The size check keeps a lone quote from counting as both the opening and the closing one. The
    // result is a view into the caller's text.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<Color> ParseHexColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty() || value.front() != '#') return std::nullopt;
    value.remove_prefix(1);
    // Six or eight digits also guarantee that the value fits 32 bits.
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    uint32_t hex = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), hex, 16);
    // from_chars stops at the first character that is not a digit, so "#12G456" parses only in
    // part and is caught by the end check.
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return Color::FromHex(hex, value.size() == 8);
}

// A size value in pixels ("40", "40px") or relative to the surrounding size ("150%").
struct SizeValue {
    float Amount = 0;
    bool Percent = false;
};

// "150%" gives 150 with Percent set, and "40px" and "40" both give 40. A bare "%" or "px" is empty
// once the unit is removed and is refused, as are zero and negative sizes.
std::optional<SizeValue> ParseSize(std::string_view value) {
    value = Unquote(value);
    SizeValue result;
    if (value.ends_with('%')) {
        result.Percent = true;
        value.remove_suffix(1);
    } else if (value.ends_with("px")) {
        value.remove_suffix(2);
    }
    if (value.empty()) return std::nullopt;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result.Amount);
    if (error != std::errc() || end != value.data() + value.size() || result.Amount <= 0) return std::nullopt;
    return result;
}

class Parser {
public:
    Parser(const TextSettings& settings) : _settings(settings) {
        // The settings' colour and a scale of 1 form the bottom of the stacks. They are never
        // popped, so Append can read back() without a check.
        _colors.push_back(settings.TextColor);
        _scales.push_back(1);
    }

    // Serves one call per parser, since the result is moved out at the end. For "a<b>c" it appends
    // "a", applies the tag at offset 1, continues after the '>' at offset 3 and appends "c" in
    // bold.
    ParsedText Run(std::string_view text) {
        size_t i = 0;
        // The next '>' and '<' after a position only move forward, so each is searched for once
        // per occurrence: a text full of '<' is parsed in linear time.
        size_t close = 0, reopen = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                if (close != std::string_view::npos && close <= i) close = text.find('>', i + 1);
                if (reopen != std::string_view::npos && reopen <= i) reopen = text.find('<', i + 1);
                // A '<' before the next '>' means this one opens no tag: in "a < b <b>" the first
                // stays literal. ApplyTag must come last in the condition because it changes the
                // style.
                if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close) &&
                    ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            if (reopen != std::string_view::npos && reopen <= i) reopen = text.find('<', i + 1);
            // A refused tag lands here with its '<' still at i, so it is copied as text up to the
            // next '<'.
            size_t next = reopen == std::string_view::npos ? text.size() : reopen;
            Append(text.substr(i, next - i));
            i = next;
        }
        return std::move(_result);
    }

private:
    void Append(std::string_view piece) {
        if (piece.empty()) return;
        _result.Plain.append(piece);
        TextSpan span;
        // The settings' bold and italic are combined with the depths, so a closing tag cannot
        // switch them off.
        span.Bold = _settings.Bold || _bold > 0;
        span.Italic = _settings.Italic || _italic > 0;
        span.SpanColor = _colors.back();
        span.SizeScale = _scales.back();
        span.Link = _links.empty() ? -1 : _links.back();
        auto& spans = _result.Spans;
        if (!spans.empty()) {
            TextSpan& last = spans.back();
            // Merging keeps tags without effect from splitting text: "a<b></b>b" yields the single
            // span "ab".
            if (last.Bold == span.Bold && last.Italic == span.Italic && last.SpanColor == span.SpanColor &&
                last.SizeScale == span.SizeScale && last.Link == span.Link) {
                last.Text.append(piece);
                return;
            }
        }
        span.Text = std::string(piece);
        spans.push_back(std::move(span));
    }

    // Returns false when the tag is not ours and must stay in the text.
    bool ApplyTag(std::string_view tag) {
        // Each path that returns false does so before touching any state, so a refused tag leaves
        // the style as it was.
        bool closing = tag.starts_with('/');
        if (closing) tag.remove_prefix(1);
        size_t eq = tag.find('=');
        std::string name = Lower(tag.substr(0, eq));
        std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
        bool hasValue = eq != std::string_view::npos;

        if (closing) {
            if (hasValue) return false;
            if (name == "b") return Pop(_bold);
            if (name == "i") return Pop(_italic);
            if (name == "color") return PopStack(_colors);
            if (name == "size") return PopStack(_scales);
            if (name == "link") {
                if (!_links.empty()) _links.pop_back();
                return true;
            }
            return false;
        }
        if (name == "b" && !hasValue) return ++_bold, true;
        if (name == "i" && !hasValue) return ++_italic, true;
        if (name == "color" && hasValue) {
            auto color = ParseHexColor(value);
            if (!color) return false;
            _colors.push_back(*color);
            return true;
        }
        if (name == "size" && hasValue) {
            auto size = ParseSize(value);
            if (!size) return false;
            float base = _settings.FontSize > 0 ? _settings.FontSize : 1;
            // Both forms are stored as a factor of the base size. At a FontSize of 40, <size=60>
            // pushes 1.5, and <size=50%> inside it pushes 0.75, which is 30 pixels.
            _scales.push_back(size->Percent ? _scales.back() * size->Amount / 100 : size->Amount / base);
            return true;
        }
        if (name == "link" && hasValue) {
            // The index is taken before the id is added, so the first link gets 0. Each opening
            // tag adds its own entry, even when an id repeats.
            _links.push_back(static_cast<int>(_result.Links.size()));
            _result.Links.emplace_back(Unquote(value));
            return true;
        }
        return false;
    }

    static bool Pop(int& depth) {
        if (depth > 0) --depth;
        return true;
    }
    template <typename T>
    static bool PopStack(std::vector<T>& stack) {
        // The last element is the settings' own value and has to stay.
        if (stack.size() > 1) stack.pop_back();
        return true;
    }

    const TextSettings& _settings;
    ParsedText _result;
    int _bold = 0;
    int _italic = 0;
    std::vector<Color> _colors;
    std::vector<float> _scales;
    std::vector<int> _links;
};

}  // namespace

ParsedText ParseMarkup(std::string_view text, const TextSettings& settings) {
    if (!settings.RichText) {
        ParsedText result;
        result.Plain = std::string(text);
        if (!text.empty()) {
            TextSpan span;
            span.Text = result.Plain;
            span.Bold = settings.Bold;
            span.Italic = settings.Italic;
            span.SpanColor = settings.TextColor;
            result.Spans.push_back(std::move(span));
        }
        return result;
    }
    return Parser(settings).Run(text);
}

}  // namespace engine
