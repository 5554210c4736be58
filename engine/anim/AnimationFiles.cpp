#include "engine/anim/AnimationFiles.h"

#include <fstream>
#include <sstream>

namespace veltrane {

namespace {

struct Folder {
    std::filesystem::path path = VELTRANE_CONTENT_DIR;
    uint32_t generation = 0;
};

Folder& state() {
    static Folder f;
    return f;
}

} // namespace

void AnimationFiles::set_folder(const std::filesystem::path& content_dir) {
    state().path = content_dir;
    ++state().generation;
}

const std::filesystem::path& AnimationFiles::folder() { return state().path; }

uint32_t AnimationFiles::generation() { return state().generation; }

std::string AnimationFiles::label(std::string_view sub, std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string_view::npos) return {};
    return std::string(sub) + "/" + std::string(name) + ".json";
}

bool AnimationFiles::read(const std::string& file_label, std::string& text, std::string& error) {
    std::ifstream in(state().path / file_label, std::ios::binary);
    if (!in) {
        error = file_label + ": no such file";
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

} // namespace veltrane
