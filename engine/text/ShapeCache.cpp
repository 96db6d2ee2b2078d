/*
 * Looks a word up by view, so a hit builds no string, and shapes a miss with one reused buffer.
 */
#include "engine/text/ShapeCache.h"

#include <hb.h>

#include "engine/text/FontFace.h"

namespace engine::text {

ShapeCache::ShapeCache() : buffer_(hb_buffer_create()) {}

ShapeCache::~ShapeCache() { hb_buffer_destroy(buffer_); }

const ShapedWord& ShapeCache::get(const FontFace& face, bool bold, std::string_view text) {
    Map& map = words_[bold ? 1 : 0];
    if (auto it = map.find(text); it != map.end()) return it->second;
    ++misses_;
    // An unordered_map keeps references to its elements valid as it grows, so later misses leave
    // earlier results usable.
    auto [it, inserted] = map.try_emplace(std::string(text));
    face.shape(text, buffer_, it->second);
    return it->second;
}

void ShapeCache::trim() {
    if (size() > kMaxWords) clear();
}

void ShapeCache::clear() {
    words_[0].clear();
    words_[1].clear();
}

}  // namespace engine::text
