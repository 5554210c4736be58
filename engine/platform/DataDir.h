#pragma once
// Where the player's data lives on this machine. Paths come from the platform only, never
// from game data.
#include <filesystem>
#include <string_view>

namespace veltrane {

// The progress store's file inside the data folder.
inline constexpr std::string_view store_file_name = "progress.db";

// $XDG_DATA_HOME/veltrane when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/veltrane (the account's home folder when HOME is unset or relative).
// Empty when no home folder can be found.
std::filesystem::path default_data_dir();

// Creates dir with its parents and returns it; logs a line and returns an empty path when it
// cannot be created or is not a folder.
std::filesystem::path prepare_data_dir(const std::filesystem::path& dir);

} // namespace veltrane
