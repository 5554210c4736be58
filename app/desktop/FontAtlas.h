#pragma once
// Glyphs of one TrueType font baked into a texture at a few pixel sizes, for interface text.
#include "engine/math/Math.h"

#include <epoxy/gl.h>

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

namespace veltrane::desktop {

struct GlyphQuad {
    Vec2 min, max;       // pixel rectangle, origin top-left of the line's baseline box
    Vec2 uv_min, uv_max; // in the atlas texture
};

class FontAtlas {
public:
    // Bakes the Latin-1 range at `pixel_height` and uploads it. False (with nothing drawn later)
    // if the font file cannot be read.
    bool load(const std::filesystem::path& ttf, float pixel_height);
    // The two halves of load(): the baking touches no GL state and may run on any thread; the
    // upload runs where the window's context is current.
    bool bake(const std::filesystem::path& ttf, float pixel_height);
    void upload();
    bool loaded() const { return texture_ != 0; }
    GLuint texture() const { return texture_; }
    float pixel_height() const { return pixel_height_; }
    float ascent() const { return ascent_; }
    float line_height() const { return line_height_; }

    // Advance in pixels of a UTF-8 text at this atlas's size.
    float measure(std::string_view utf8) const;
    // Quads of the code point at pen position x (baseline at y, y growing downwards); the pen
    // moves on by the glyph's advance.
    bool quad(uint32_t code_point, float& x, float y, GlyphQuad& out) const;

    // Decodes one code point from UTF-8, moving `i`; invalid bytes give U+FFFD.
    static uint32_t next_code_point(std::string_view s, size_t& i);
    // The baked code point drawn for `code_point`: itself inside the baked range, the plain
    // look-alike of a typographic quote, dash or ellipsis dot, else '?'.
    static uint32_t baked(uint32_t code_point);

private:
    struct Baked {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    static constexpr uint32_t first = 32, count = 224;
    std::array<Baked, count> glyphs_{};
    GLuint texture_ = 0;
    std::vector<unsigned char> pixels_; // baked, until uploaded
    int atlas_size_ = 1024;
    float pixel_height_ = 0, ascent_ = 0, line_height_ = 0;
};

} // namespace veltrane::desktop
