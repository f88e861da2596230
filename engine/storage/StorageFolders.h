#pragma once
// The two folders storage works in: the per-user writable data folder and the folder of shipped
// assets. engine::Application offers the same as PersistentDataPath / AssetsPath (and sets them
// from the command line); they live here so that storage needs nothing above it.
#include <string>

namespace engine::storage {

// $XDG_DATA_HOME/Mirrun, else ~/.local/share/Mirrun (relative values are ignored), else
// "Mirrun-data"; unless set. Not created here.
std::string DataFolder();
void SetDataFolder(std::string path);  // "" returns to the default
std::string DefaultDataFolder();

// The compile definition MIRRUN_ASSETS_DIR unless set.
std::string AssetsFolder();
void SetAssetsFolder(std::string path);  // "" returns to the default

}  // namespace engine::storage
