/*
 * Turns marked-up text into plain text plus styled runs, in two passes. The first collects the
 * recognised tags in source order and pairs them through a stack of those still open. The second
 * copies the source around the paired tags and starts a new run at each of them. A tag without a
 * partner is passed over in the second pass, so its characters are copied like the text around it.
 */
#include "engine/text/RichText.h"

#include <array>
#include <optional>

#include "engine/text/AsciiCase.h"

namespace engine::text {
namespace {

enum class TagKind : std::uint8_t { OpenBold, CloseBold, OpenColor, CloseColor };

struct Tag {
    std::uint32_t begin = 0, end = 0;  // bytes in the source, end past '>'
    TagKind kind = TagKind::OpenBold;
    engine::Color color;
    bool matched = false;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<engine::Color> parseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        // An even length also keeps value[i + 1] inside the text in the loop below.
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        // Alpha stays 255 when only six digits follow: "#FF8000" gives 255, 128, 0, 255.
        std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
        for (std::size_t i = 0; i < value.size(); i += 2) {
            const int hi = hexDigit(value[i]), lo = hexDigit(value[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return engine::Color::fromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    struct Named {
        std::string_view name;
        std::uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"black", 0x000000},   {"white", 0xFFFFFF},    {"red", 0xFF0000},       {"green", 0x008000},
        {"blue", 0x0000FF},    {"yellow", 0xFFFF00},   {"cyan", 0x00FFFF},      {"aqua", 0x00FFFF},
        {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF},  {"grey", 0x808080},      {"gray", 0x808080},
        {"orange", 0xFFA500},  {"purple", 0x800080},   {"brown", 0xA52A2A},     {"lime", 0x00FF00},
        {"navy", 0x000080},    {"maroon", 0x800000},   {"olive", 0x808000},     {"teal", 0x008080},
        {"silver", 0xC0C0C0},  {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    };
    for (const Named& n : kNames)
        if (equalsIgnoreCase(value, n.name))
            return engine::Color::fromRgba8(static_cast<std::uint8_t>(n.rgb >> 16),
                                            static_cast<std::uint8_t>(n.rgb >> 8), static_cast<std::uint8_t>(n.rgb));
    return std::nullopt;
}

// The tag whose text lies between '<' and '>' (exclusive), or nothing when it is not one we know.
std::optional<Tag> recognise(std::string_view inner) {
    Tag tag;
    // Tag names are compared exactly, so "B" or "b " is not a tag.
    if (inner == "b") {
        tag.kind = TagKind::OpenBold;
        return tag;
    }
    if (inner == "/b") {
        tag.kind = TagKind::CloseBold;
        return tag;
    }
    if (inner == "/color") {
        tag.kind = TagKind::CloseColor;
        return tag;
    }
    constexpr std::string_view kColor = "color=";
    if (inner.starts_with(kColor)) {
        std::string_view value = inner.substr(kColor.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (auto color = parseColor(value)) {
            tag.kind = TagKind::OpenColor;
            tag.color = *color;
            return tag;
        }
    }
    return std::nullopt;
}

bool closes(TagKind open, TagKind close) {
    return (open == TagKind::OpenBold && close == TagKind::CloseBold) ||
           (open == TagKind::OpenColor && close == TagKind::CloseColor);
}

// Finds the known tags and marks the ones that pair up properly; the rest stay visible text.
void findTags(std::string_view s, std::vector<Tag>& tags) {
    tags.clear();
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<') continue;
        // Stopping at either bracket shows whether this "<" is closed before another one begins.
        const std::size_t close = s.find_first_of("<>", i + 1);
        if (close == std::string_view::npos) break;
        if (s[close] == '<') {
            // The loop's own increment then lands on the later "<": in "a < b <b>", i goes from 2
            // to 5, and the scan goes on at 6.
            i = close - 1;
            continue;
        }
        auto tag = recognise(s.substr(i + 1, close - i - 1));
        if (!tag) continue;
        tag->begin = static_cast<std::uint32_t>(i);
        tag->end = static_cast<std::uint32_t>(close + 1);
        tags.push_back(*tag);
        const std::size_t index = tags.size() - 1;
        if (tag->kind == TagKind::OpenBold || tag->kind == TagKind::OpenColor) {
            // Holds indices rather than pointers, because tags may reallocate as it grows.
            open.push_back(index);
        } else {
            // The nearest open tag of the same kind pairs with this one; tags opened inside it and
            // never closed are left unmatched.
            for (std::size_t k = open.size(); k-- > 0;) {
                if (!closes(tags[open[k]].kind, tag->kind)) continue;
                tags[open[k]].matched = true;
                tags[index].matched = true;
                // Drops the partner and everything opened after it. In
                // "<b><color=red>x</b></color>" the "</b>" removes both entries, so "</color>"
                // finds no partner and both colour tags stay visible.
                open.resize(k);
                break;
            }
        }
        i = close;
    }
}

}  // namespace

void RichText::parse(std::string_view s, bool markup) {
    // The argument must not view this object's own visible string, which is emptied before the
    // source is read.
    visible.clear();
    runs.clear();
    if (!markup) {
        visible.assign(s);
        if (!visible.empty()) runs.push_back({0, static_cast<std::uint32_t>(visible.size())});
        return;
    }
    std::vector<Tag> tags;  // allocates only when the text has tags
    findTags(s, tags);

    // A depth rather than a flag, so in "<b>a<b>b</b>c</b>" the "c" is still bold after the inner
    // close.
    int boldDepth = 0;
    std::vector<engine::Color> colors;
    StyledRun current;
    // Ends the current run with the style it began with, and only then loads the style for the
    // text that follows. An empty stretch, as between two adjacent tags, adds no run. For
    // "a<b>b</b>" the runs are [0, 1) plain and [1, 2) bold.
    auto flush = [&] {
        current.end = static_cast<std::uint32_t>(visible.size());
        if (current.end > current.begin) runs.push_back(current);
        current.begin = current.end;
        current.bold = boldDepth > 0;
        current.hasColor = !colors.empty();
        current.color = colors.empty() ? engine::Color{} : colors.back();
    };
    std::size_t pos = 0;
    for (const Tag& tag : tags) {
        if (!tag.matched) continue;
        // Copies from the end of the previous paired tag, which brings along any unpaired tags in
        // between.
        visible.append(s.substr(pos, tag.begin - pos));
        pos = tag.end;
        switch (tag.kind) {
            case TagKind::OpenBold: ++boldDepth; break;
            case TagKind::CloseBold: --boldDepth; break;
            case TagKind::OpenColor: colors.push_back(tag.color); break;
            // Each paired close follows its own open, so the stack is not empty here; removing the
            // top brings back the enclosing colour.
            case TagKind::CloseColor: colors.pop_back(); break;
        }
        flush();
    }
    // The text after the last paired tag, or the whole source when there is none, still needs its
    // run closed.
    visible.append(s.substr(pos));
    flush();
}

std::string stripRichText(std::string_view utf8) {
    RichText rich;
    rich.parse(utf8, true);
    // A member of a local object is not moved implicitly on return; without std::move the string
    // would be copied.
    return std::move(rich.visible);
}

}  // namespace engine::text
