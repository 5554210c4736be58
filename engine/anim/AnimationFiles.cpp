/*
 * Turns a folder kind and a name into a label, reads the labelled file whole from the content
 * folder, and counts changes of that folder so that caches can drop what they hold.
 */
#include "engine/anim/AnimationFiles.h"

#include "engine/data/ContentFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace veltrane {

namespace {

struct Seen {
    std::filesystem::path folder;
    uint32_t generation = 0;
};

} // namespace

uint32_t AnimationFiles::generation() {
    // The first call returns 0, the value a new cache starts from.
    static Seen seen{content_folder(), 0};
    if (seen.folder != content_folder()) {
        seen.folder = content_folder();
        ++seen.generation;
    }
    return seen.generation;
}

std::string AnimationFiles::label(std::string_view sub, std::string_view name) {
    // Refusing separators and a leading dot keeps the label directly below `sub`.
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string_view::npos)
        return {};
    return std::string(sub) + "/" + std::string(name) + ".json";
}

bool AnimationFiles::read(const std::string& file_label, std::string& text, std::string& error) {
    std::ifstream in(content_folder() / file_label, std::ios::binary);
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
