#pragma once
// Where controllers (animators/) and clips (clips/) are read from: the content folder of the
// source tree unless set otherwise. Setting it forgets every controller and clip read so far.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace veltrane {

class AnimationFiles {
public:
    static void set_folder(const std::filesystem::path& content_dir);
    static const std::filesystem::path& folder();
    // Raised by every set_folder; caches compare it to know they are stale.
    static uint32_t generation();

    // "<sub>/<name>.json"; empty for a name that cannot be a file name.
    static std::string label(std::string_view sub, std::string_view name);
    // The text of a file under the folder; false with `error` ("<label>: no such file").
    static bool read(const std::string& file_label, std::string& text, std::string& error);
};

} // namespace veltrane
