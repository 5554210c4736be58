/*
 * Reads the rendered frame back from the current OpenGL context and encodes it as a PNG.
 */
#include "app/desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <vector>

namespace veltrane::desktop {

bool write_screenshot(const std::filesystem::path& file, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    // The default alignment of 4 would pad a 5-pixel row from 15 to 16 bytes and overrun the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(file.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

} // namespace veltrane::desktop
