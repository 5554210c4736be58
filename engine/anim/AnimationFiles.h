#pragma once
// Reading controllers (animators/) and clips (clips/) from the content folder. Caches of what
// was read compare generation() to know the content folder has changed under them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace veltrane {

class AnimationFiles {
public:
    // Raised whenever the content folder is found to be another one than before.
    static uint32_t generation();

    // "<sub>/<name>.json"; empty for a name that cannot be a file name.
    static std::string label(std::string_view sub, std::string_view name);
    // The text of a file of the content folder; false with `error` ("<label>: no such file").
    static bool read(const std::string& file_label, std::string& text, std::string& error);
};

// What was read of one kind of file, by name, forgotten when the content folder changes.
template <class T> class AnimationFileCache {
public:
    std::unordered_map<std::string, std::shared_ptr<const T>>& entries() {
        if (generation_ != AnimationFiles::generation()) {
            entries_.clear();
            generation_ = AnimationFiles::generation();
        }
        return entries_;
    }

private:
    uint32_t generation_ = 0;
    std::unordered_map<std::string, std::shared_ptr<const T>> entries_;
};

} // namespace veltrane
