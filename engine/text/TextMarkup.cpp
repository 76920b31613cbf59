#include "engine/text/TextMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/text/TextLayout.h"

namespace engine {
namespace {

constexpr std::string_view NoParseEnd = "</noparse>";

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
    // from_chars reads "inf" and "nan" too: neither is a size.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(result.Amount) ||
        result.Amount <= 0)
        return std::nullopt;
    return result;
}

enum class TagKind { Bold, Italic, Color, Size, Link, NoParse };
constexpr size_t TagKindCount = 6;

MarkupTags FlagOf(TagKind kind) {
    switch (kind) {
        case TagKind::Bold:
            return MarkupTags::Bold;
        case TagKind::Italic:
            return MarkupTags::Italic;
        case TagKind::Color:
            return MarkupTags::Color;
        case TagKind::Size:
            return MarkupTags::Size;
        case TagKind::Link:
            return MarkupTags::Link;
        case TagKind::NoParse:
            break;
    }
    return MarkupTags::None;
}

struct MarkupTag {
    TagKind Kind = TagKind::Bold;
    bool Closing = false;
    Color TagColor;
    SizeValue Size;
    std::string_view LinkId;
};

// The tag written between '<' and '>', or none when the piece is not one and stays text.
std::optional<MarkupTag> ReadTag(std::string_view content) {
    MarkupTag tag;
    tag.Closing = content.starts_with('/');
    if (tag.Closing) content.remove_prefix(1);
    const size_t eq = content.find('=');
    const std::string name = Lower(content.substr(0, eq));
    const bool hasValue = eq != std::string_view::npos;
    const std::string_view value = hasValue ? content.substr(eq + 1) : std::string_view();

    auto kind = [&]() -> std::optional<TagKind> {
        if (name == "b") return TagKind::Bold;
        if (name == "i") return TagKind::Italic;
        if (name == "color") return TagKind::Color;
        if (name == "size") return TagKind::Size;
        if (name == "link") return TagKind::Link;
        if (name == "noparse") return TagKind::NoParse;
        return std::nullopt;
    }();
    if (!kind) return std::nullopt;
    tag.Kind = *kind;
    if (tag.Closing) {
        if (hasValue) return std::nullopt;
        return tag;
    }
    switch (tag.Kind) {
        case TagKind::Bold:
        case TagKind::Italic:
        case TagKind::NoParse:
            if (hasValue) return std::nullopt;
            return tag;
        case TagKind::Color: {
            auto color = hasValue ? ParseHexColor(value) : std::nullopt;
            if (!color) return std::nullopt;
            tag.TagColor = *color;
            return tag;
        }
        case TagKind::Size: {
            auto size = hasValue ? ParseSize(value) : std::nullopt;
            if (!size) return std::nullopt;
            tag.Size = *size;
            return tag;
        }
        case TagKind::Link:
            if (!hasValue) return std::nullopt;
            tag.LinkId = Unquote(value);
            return tag;
    }
    return std::nullopt;
}

// Whether the piece between '<' and '>' looks like a tag to a person writing text ("b", "/size",
// "u", "font=x"), whether or not it is one of the markup's.
bool IsTagShaped(std::string_view content) {
    if (content.starts_with('/')) content.remove_prefix(1);
    return !content.empty() && std::isalpha(static_cast<unsigned char>(content.front()));
}

// Where the markup sees tags: a '<' starts one when a '>' follows before any other '<'. The next
// '>' and '<' after a position only move forward, so each is searched for once per occurrence
// and a text full of '<' is read in linear time.
class TagFinder {
public:
    explicit TagFinder(std::string_view text) : _text(text) {}

    // For the '<' at `at`: the position of the '>' that ends its tag, or npos when it starts none.
    size_t CloseOf(size_t at) {
        if (_close != std::string_view::npos && _close <= at) _close = _text.find('>', at + 1);
        return _close != std::string_view::npos && NextOpen(at) > _close ? _close : std::string_view::npos;
    }
    // The next '<' after `at`, or the text's size.
    size_t NextOpen(size_t at) {
        if (_reopen != std::string_view::npos && _reopen <= at) _reopen = _text.find('<', at + 1);
        return _reopen == std::string_view::npos ? _text.size() : _reopen;
    }

private:
    std::string_view _text;
    size_t _close = 0, _reopen = 0;
};

// The next "</noparse>" (any letter case) at or after `from`, or npos.
size_t FindNoParseEnd(std::string_view text, size_t from) {
    for (size_t at = text.find('<', from); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (text.size() - at < NoParseEnd.size()) return std::string_view::npos;
        bool same = true;
        for (size_t k = 0; k < NoParseEnd.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(text[at + k])) == NoParseEnd[k];
        if (same) return at;
    }
    return std::string_view::npos;
}

class Parser {
public:
    Parser(const TextSettings& settings) : _settings(settings) {
        // The settings' colour and a scale of 1 form the bottom of the stacks. They are never
        // popped, so Append can read back() without a check.
        _colors.push_back(settings.TextColor);
        _scales.push_back(1);
    }

    ParsedText Run(std::string_view text) {
        TagFinder finder(text);
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const size_t close = finder.CloseOf(i);
                std::optional<MarkupTag> tag =
                    close == std::string_view::npos ? std::nullopt : ReadTag(text.substr(i + 1, close - i - 1));
                if (tag && tag->Kind == TagKind::NoParse && !tag->Closing) {
                    const size_t end = FindNoParseEnd(text, close + 1);
                    Append(text.substr(close + 1,
                                       end == std::string_view::npos ? std::string_view::npos : end - close - 1));
                    i = end == std::string_view::npos ? text.size() : end + NoParseEnd.size();
                    continue;
                }
                if (tag) {
                    Apply(*tag);
                    i = close + 1;
                    continue;
                }
            }
            const size_t next = finder.NextOpen(i);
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

    void Apply(const MarkupTag& tag) {
        if (tag.Closing) {
            switch (tag.Kind) {
                case TagKind::Bold:
                    return Pop(_bold);
                case TagKind::Italic:
                    return Pop(_italic);
                case TagKind::Color:
                    return PopStack(_colors);
                case TagKind::Size:
                    return PopStack(_scales);
                case TagKind::Link:
                    if (!_links.empty()) _links.pop_back();
                    return;
                case TagKind::NoParse:
                    return;  // nothing open: dropped like any closing tag
            }
            return;
        }
        switch (tag.Kind) {
            case TagKind::Bold:
                ++_bold;
                return;
            case TagKind::Italic:
                ++_italic;
                return;
            case TagKind::Color:
                _colors.push_back(tag.TagColor);
                return;
            case TagKind::Size: {
                // In double and clamped at every level, so that nested percentages stay finite.
                const double base = _settings.FontSize > 0 ? _settings.FontSize : 1;
                const double scale = tag.Size.Percent ? _scales.back() * (static_cast<double>(tag.Size.Amount) / 100)
                                                      : tag.Size.Amount / base;
                _scales.push_back(static_cast<float>(std::clamp<double>(scale, MinSizeScale, MaxSizeScale)));
                return;
            }
            case TagKind::Link:
                _links.push_back(static_cast<int>(_result.Links.size()));
                _result.Links.emplace_back(tag.LinkId);
                return;
            case TagKind::NoParse:
                return;  // handled by Run
        }
    }

    static void Pop(int& depth) {
        if (depth > 0) --depth;
    }
    template <typename T>
    static void PopStack(std::vector<T>& stack) {
        if (stack.size() > 1) stack.pop_back();
    }

    const TextSettings& _settings;
    ParsedText _result;
    int _bold = 0;
    int _italic = 0;
    std::vector<Color> _colors;
    std::vector<float> _scales;
    std::vector<int> _links;
};

// A '<' shown as written: the one character in a stretch that shows as text.
constexpr std::string_view EscapedOpen = "<noparse><</noparse>";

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

RestrictedMarkup RestrictMarkup(std::string_view text, MarkupTags allowed) {
    RestrictedMarkup result;
    const size_t firstOpen = text.find('<');
    if (firstOpen == std::string_view::npos) {
        result.Text = std::string(text);
        return result;
    }

    // First the tags, as the markup reads them, and which of them are kept: an allowed tag that
    // pairs with one of its kind inside the text.
    struct Candidate {
        size_t Begin = 0, End = 0;  // the '<' and one past the '>'
        bool IsTag = false;         // one of the markup's tags
        bool TagShaped = false;
        bool Keep = false;
    };
    std::vector<Candidate> candidates;
    std::array<std::vector<size_t>, TagKindCount> open;  // per kind, the opening tags not yet paired
    TagFinder finder(text);
    for (size_t at = firstOpen; at != std::string_view::npos; at = text.find('<', at + 1)) {
        const size_t close = finder.CloseOf(at);
        if (close == std::string_view::npos) continue;
        const std::string_view content = text.substr(at + 1, close - at - 1);
        const std::optional<MarkupTag> tag = ReadTag(content);
        Candidate candidate{at, close + 1, tag.has_value(), IsTagShaped(content), false};
        if (tag && tag->Kind != TagKind::NoParse && Contains(allowed, FlagOf(tag->Kind))) {
            auto& unpaired = open[static_cast<size_t>(tag->Kind)];
            if (!tag->Closing) {
                unpaired.push_back(candidates.size());
            } else if (!unpaired.empty()) {
                candidates[unpaired.back()].Keep = true;
                candidate.Keep = true;
                unpaired.pop_back();
            }
        }
        candidates.push_back(candidate);
    }

    // A last '<' with no '>' after it is text here, but would start a tag with a '>' of the
    // markup the text is set into.
    const size_t lastOpen = text.rfind('<');
    const size_t dangling = text.find('>', lastOpen) == std::string_view::npos ? lastOpen : std::string_view::npos;
    auto appendText = [&](size_t begin, size_t end) {
        if (dangling >= begin && dangling < end) {
            result.Text.append(text.substr(begin, dangling - begin));
            result.Text.append(EscapedOpen);
            begin = dangling + 1;
        }
        result.Text.append(text.substr(begin, end - begin));
    };

    size_t at = 0;
    for (const Candidate& candidate : candidates) {
        appendText(at, candidate.Begin);
        const std::string_view written = text.substr(candidate.Begin, candidate.End - candidate.Begin);
        if (candidate.Keep) {
            result.Text.append(written);
        } else {
            // A tag of the markup loses its '<'; any other piece shows as written anyway.
            result.Text.append(candidate.IsTag ? EscapedOpen : written.substr(0, 1));
            result.Text.append(written.substr(1));
            if (candidate.IsTag || candidate.TagShaped) result.ShownAsWritten.emplace_back(written);
        }
        at = candidate.End;
    }
    appendText(at, text.size());
    return result;
}

std::string EscapeMarkup(std::string_view text) { return RestrictMarkup(text, MarkupTags::None).Text; }

}  // namespace engine
