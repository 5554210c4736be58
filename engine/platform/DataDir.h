#pragma once
// Where the player's data lives on this machine. Paths come from the platform only, never
// from game data.
#include <filesystem>
#include <string>
#include <string_view>

namespace veltrane {

// The progress store's file inside the data folder.
inline constexpr std::string_view store_file_name = "progress.db";

// $XDG_DATA_HOME/veltrane when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/veltrane (the account's home folder when HOME is unset or relative).
// Empty when no home folder can be found.
std::filesystem::path default_data_dir();

// Holds the data folder for this process, by a lock on "<dir>/instance.lock" that lasts until
// the process ends, so that two running copies never write one store (each would overwrite the
// other's earnings). False with `error` set when another running copy holds it. Holding the
// same folder again in the same process succeeds. A folder where no lock file can be made
// (read-only) is not held, and nothing can be written there anyway.
bool hold_data_dir(const std::filesystem::path& dir, std::string& error);

// Creates dir with its parents and returns it; logs a line and returns an empty path when it
// cannot be created or is not a folder.
std::filesystem::path prepare_data_dir(const std::filesystem::path& dir);

} // namespace veltrane
