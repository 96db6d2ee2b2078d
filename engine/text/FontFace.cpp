/*
 * Opens one face of a font file in HarfBuzz and FreeType over the same bytes, then shapes text and
 * draws glyphs with it. shape uses only the HarfBuzz font and gives glyph indices and positions in
 * font units; rasterize takes such an index and draws it with the FreeType face at a pixel size.
 * The blob that holds the bytes must outlive the FreeType face. rasterize changes the FreeType
 * face's state, so its calls on one face must not overlap.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/text/LineBreakRules.h"
#include "engine/text/ShapedWord.h"
#include "engine/text/Utf8.h"

namespace engine::text {

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_* library, const std::filesystem::path& file, int faceIndex,
                                         std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "font file not found: " + file.string();
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    // HarfBuzz maps the file; FreeType reads the same bytes, so the file is in memory once.
    face->blob_ = hb_blob_create_from_file_or_fail(file.c_str());
    if (!face->blob_) {
        error = "cannot read font file: " + file.string();
        return nullptr;
    }
    // A collection holds several faces: with ten, indices 0 to 9 pass. A file that is no font
    // counts none, so every index fails here.
    const unsigned faceCount = hb_face_count(face->blob_);
    if (faceIndex < 0 || static_cast<unsigned>(faceIndex) >= faceCount) {
        error = "font file " + file.string() + " has no face " + std::to_string(faceIndex);
        return nullptr;
    }
    unsigned length = 0;
    const char* data = hb_blob_get_data(face->blob_, &length);
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(length), faceIndex,
                           &face->ftFace_) != 0) {
        face->ftFace_ = nullptr;
        error = "FreeType cannot open face " + std::to_string(faceIndex) + " of " + file.string();
        return nullptr;
    }
    face->hbFace_ = hb_face_create(face->blob_, static_cast<unsigned>(faceIndex));
    face->unitsPerEm_ = static_cast<int>(hb_face_get_upem(face->hbFace_));
    face->hbFont_ = hb_font_create(face->hbFace_);
    // Scale = units per em: shaping results are in font units and scale linearly to any size.
    hb_font_set_scale(face->hbFont_, face->unitsPerEm_, face->unitsPerEm_);

    hb_position_t ascender = 0, descender = 0, gap = 0;
    // A font may lack these values, in which case FreeType's, also in font units, stand in.
    if (!hb_ot_metrics_get_position(face->hbFont_, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascender))
        ascender = face->ftFace_->ascender;
    if (!hb_ot_metrics_get_position(face->hbFont_, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descender))
        descender = face->ftFace_->descender;
    if (!hb_ot_metrics_get_position(face->hbFont_, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, &gap)) gap = 0;
    face->ascender_ = ascender;
    face->descender_ = std::abs(descender);
    face->lineGap_ = std::max(0, static_cast<int>(gap));
    return face;
}

FontFace::~FontFace() {
    // FreeType reads from the blob's memory without a copy, so its face is closed before the blob
    // goes. The HarfBuzz calls accept null, as after a failed open.
    if (ftFace_) FT_Done_Face(ftFace_);
    hb_font_destroy(hbFont_);
    hb_face_destroy(hbFace_);
    hb_blob_destroy(blob_);
}

std::string FontFace::familyName() const { return ftFace_->family_name ? ftFace_->family_name : ""; }
std::string FontFace::styleName() const { return ftFace_->style_name ? ftFace_->style_name : ""; }

bool FontFace::hasGlyph(char32_t codepoint) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's missing-character glyph, so a mapping to it counts as none.
    return hb_font_get_nominal_glyph(hbFont_, codepoint, &glyph) && glyph != 0;
}

void FontFace::shape(std::string_view utf8, hb_buffer_t* buffer, ShapedWord& out) const {
    out.glyphs.clear();
    out.width = 0;
    // Clearing also resets language, script and direction, so all three are set again for each
    // text.
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    // A fixed language rather than the process locale, so that every backend and machine shapes
    // (and therefore measures) alike; Korean matches the face's own default forms.
    static const hb_language_t kKorean = hb_language_from_string("ko", -1);
    hb_buffer_set_language(buffer, kKorean);
    // Fills in just what is still unset, here the script and direction; the direction is then
    // overruled.
    hb_buffer_guess_segment_properties(buffer);
    // Layout is left to right; right-to-left scripts are not among the app's languages.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(hbFont_, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    out.glyphs.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph& g = out.glyphs[i];
        g.glyphIndex = info[i].codepoint;
        g.advance = pos[i].x_advance;
        g.xOffset = pos[i].x_offset;
        g.yOffset = pos[i].y_offset;
        g.cluster = info[i].cluster;
        // Glyphs that share a cluster come from the same piece of text: cluster values 0, 0, 3
        // mark the first and third glyph as starts.
        g.clusterStart = i == 0 || info[i].cluster != info[i - 1].cluster;
        out.width += g.advance;
    }
}

FontFace::Bitmap FontFace::rasterize(std::uint32_t glyphIndex, float pixelSize) {
    Bitmap result;
    if (!(pixelSize > 0) || !std::isfinite(pixelSize)) return result;
    // FreeType takes sizes in 1/64 units: 12.5 pixels become 800. At 72 dpi a point is a pixel. A
    // size that rounds to 0 yields an empty bitmap.
    const auto size26_6 = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f));
    if (size26_6 <= 0 || FT_Set_Char_Size(ftFace_, 0, size26_6, 72, 72) != 0) return result;
    // Light hinting keeps horizontal metrics unhinted, matching the unhinted layout.
    if (FT_Load_Glyph(ftFace_, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0) return result;
    if (FT_Render_Glyph(ftFace_->glyph, FT_RENDER_MODE_NORMAL) != 0) return result;
    const FT_Bitmap& bitmap = ftFace_->glyph->bitmap;
    result.width = static_cast<int>(bitmap.width);
    result.height = static_cast<int>(bitmap.rows);
    result.left = ftFace_->glyph->bitmap_left;
    result.top = ftFace_->glyph->bitmap_top;
    result.alpha.resize(static_cast<std::size_t>(result.width) * result.height);
    for (int row = 0; row < result.height; ++row) {
        // pitch is the distance between rows in bytes and may exceed the width; the result has its
        // rows packed. A copy is needed because the next glyph loaded reuses this bitmap.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + result.width, result.alpha.begin() + static_cast<std::ptrdiff_t>(row) * result.width);
    }
    return result;
}

}  // namespace engine::text
