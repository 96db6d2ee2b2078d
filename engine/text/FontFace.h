// One face of a font file, opened for both shaping (HarfBuzz, font units, no hinting) and
// rasterising (FreeType). The file is mapped once and shared by both libraries.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;

namespace engine::text {

struct ShapedWord;

class FontFace {
public:
    // Null with `error` set when the file cannot be read or has no such face.
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library, const std::filesystem::path& file, int faceIndex,
                                          std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int unitsPerEm() const { return unitsPerEm_; }
    // Font units; descender is positive (distance below the baseline).
    int ascender() const { return ascender_; }
    int descender() const { return descender_; }
    int lineGap() const { return lineGap_; }
    std::string familyName() const;
    std::string styleName() const;

    bool hasGlyph(char32_t codepoint) const;
    // Shapes left-to-right text into `out` (replaced), using `buffer` as scratch.
    void shape(std::string_view utf8, hb_buffer_t* buffer, ShapedWord& out) const;

    struct Bitmap {
        int width = 0, height = 0, left = 0, top = 0;
        std::vector<std::uint8_t> alpha;
    };
    // 8-bit coverage of a glyph at a pixel size; `top` is the rows above the baseline.
    Bitmap rasterize(std::uint32_t glyphIndex, float pixelSize);

private:
    FontFace() = default;

    hb_blob_t* blob_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    FT_FaceRec_* ftFace_ = nullptr;
    int unitsPerEm_ = 1000;
    int ascender_ = 0, descender_ = 0, lineGap_ = 0;
};

}  // namespace engine::text
