#pragma once
// A data folder of its own for a benchmark (save file, preferences, log), removed afterwards, so
// that benchmarks that load the game's scenes write nothing where they were started.
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace benchfolder {

struct DataFolder {
  std::filesystem::path path;
  DataFolder() {
    path = std::filesystem::temp_directory_path() / ("ragwing-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path);
    engine::Files::SetDataFolder(path);
    engine::Log::SetStderr(false);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
};

}  // namespace benchfolder
