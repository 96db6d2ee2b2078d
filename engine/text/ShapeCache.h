// Shaped words kept by (text, face) so that laying out unchanged text again, or measuring the same
// words at another size, shapes nothing. Shapes are in font units, hence independent of the size.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/ShapedWord.h"

struct hb_buffer_t;

namespace engine::text {

class FontFace;

class ShapeCache {
public:
    ShapeCache();
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // The shape of `text` in `face`; the reference stays valid until trim() or clear().
    const ShapedWord& get(const FontFace& face, bool bold, std::string_view text);

    // Drops everything once the cache has grown past its bound; call between layouts only.
    void trim();
    void clear();
    std::size_t size() const { return words_[0].size() + words_[1].size(); }
    std::size_t misses() const { return misses_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, ShapedWord, Hash, std::equal_to<>>;

    // Several screens' worth of words (a dialogue chapter shows some hundreds), under a megabyte:
    // a long session over the whole course stays flat instead of keeping every word it met.
    static constexpr std::size_t kMaxWords = 4096;

    Map words_[2];  // regular, bold
    hb_buffer_t* buffer_ = nullptr;
    std::size_t misses_ = 0;
};

}  // namespace engine::text
