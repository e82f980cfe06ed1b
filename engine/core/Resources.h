#pragma once
// Resources: text resources shipped with the game, loaded by name.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Resources {
 public:
  /// The text of the resource `name` (assets/resources/<name>, or <name>.txt / <name>.csv), or
  /// nothing when there is none. Names are plain: no folders, no "..".
  static std::optional<std::string> LoadText(const std::string& name);
  /// The assets folder (set by --assets; defaults to the source tree's assets/).
  static const std::filesystem::path& AssetsFolder();
  /// Uses another assets folder; an empty path goes back to the default.
  static void SetAssetsFolder(const std::filesystem::path& folder);
};

}  // namespace engine
