/*
 * Turns a TrueType file into a single-channel glyph atlas and answers layout questions about it.
 * The work is in two steps: bake() fills the glyph table, the metrics and pixels_ on the CPU, then
 * upload() moves pixels_ into a texture. After baking, quad() and measure() both fold a code point
 * into the baked range and step along by the same glyph advances, so measured and drawn widths
 * agree.
 */
#include "app/desktop/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

namespace veltrane::desktop {

bool FontAtlas::load(const std::filesystem::path& ttf, float pixel_height) {
    if (!bake(ttf, pixel_height)) return false;
    upload();
    return true;
}

bool FontAtlas::bake(const std::filesystem::path& ttf, float pixel_height) {
    std::ifstream in(ttf, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        return false;
    float scale = stbtt_ScaleForPixelHeight(&info, pixel_height);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    // The font gives descent as a negative number, so subtracting it adds the depth below the
    // baseline: 900, -200 and 50 make 1150 units before scaling.
    line_height_ = static_cast<float>(ascent - descent + gap) * scale;
    pixel_height_ = pixel_height;

    atlas_size_ = pixel_height > 48 ? 2048 : 1024;
    std::vector<unsigned char> pixels(static_cast<size_t>(atlas_size_) * atlas_size_);
    std::array<stbtt_bakedchar, count> baked{};
    if (stbtt_BakeFontBitmap(data.data(), 0, pixel_height, pixels.data(), atlas_size_, atlas_size_,
                             static_cast<int>(first), static_cast<int>(count), baked.data()) == 0)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        glyphs_[i] = {baked[i].x0,   baked[i].y0,   baked[i].x1,      baked[i].y1,
                      baked[i].xoff, baked[i].yoff, baked[i].xadvance};
    pixels_ = std::move(pixels);
    return true;
}

void FontAtlas::upload() {
    // pixels_ is emptied at the end, so a second call, or one after a failed first bake, does
    // nothing.
    if (pixels_.empty()) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_size_, atlas_size_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pixels_ = {};
}

// Needs i < s.size(). The lead byte tells how many bytes follow, and each of those adds six bits:
// E2 80 93 starts with 2, becomes 0x80, then 0x2013. A sequence cut off by the end of the text
// consumes only its lead byte.
uint32_t FontAtlas::next_code_point(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char cc = byte(i);
        // The offending byte is not consumed, so the next call starts on it and a valid character
        // there is kept.
        if ((cc & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (cc & 0x3F);
        ++i;
    }
    return cp;
}

// The result lies within the baked range whatever comes in, which is what lets quad() and
// measure() index glyphs_ without a bounds check.
uint32_t FontAtlas::baked(uint32_t cp) {
    if (cp >= first && cp < first + count) return cp;
    switch (cp) {
    case 0x2018: // quotes, as the game's texts type them
    case 0x2019:
    case 0x201A:
    case 0x2032:
        return '\'';
    case 0x201C:
    case 0x201D:
    case 0x201E:
        return '"';
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
        return '-';
    case 0x2026:
        return '.';
    default:
        return '?';
    }
}

// The pen moves even when the result is false, as for a space, whose box has no width. Callers
// skip the drawing then but must keep the new x.
bool FontAtlas::quad(uint32_t cp, float& x, float y, GlyphQuad& out) const {
    cp = baked(cp);
    const Baked& b = glyphs_[cp - first];
    float inv = 1.0f / static_cast<float>(atlas_size_);
    out.min = {x + b.xoff, y + b.yoff};
    out.max = {out.min.x + static_cast<float>(b.x1 - b.x0),
               out.min.y + static_cast<float>(b.y1 - b.y0)};
    out.uv_min = {static_cast<float>(b.x0) * inv, static_cast<float>(b.y0) * inv};
    out.uv_max = {static_cast<float>(b.x1) * inv, static_cast<float>(b.y1) * inv};
    x += b.xadvance;
    return b.x1 > b.x0;
}

float FontAtlas::measure(std::string_view utf8) const {
    float x = 0;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = baked(next_code_point(utf8, i));
        x += glyphs_[cp - first].xadvance;
    }
    return x;
}

} // namespace veltrane::desktop
