/*
 * Finds text resources by plain name in the "resources" folder under a replaceable assets folder,
 * which all calls share.
 */
#include "engine/core/Resources.h"

#include "engine/core/Files.h"

#ifndef RAGWING_SOURCE_ASSETS_DIR
#define RAGWING_SOURCE_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

std::filesystem::path& Folder() {
  static std::filesystem::path folder = RAGWING_SOURCE_ASSETS_DIR;
  return folder;
}

// Rejects separators and ".." anywhere, so even "a..b" fails.
bool PlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return name.find("..") == std::string::npos;
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& name) {
  if (!PlainName(name)) return std::nullopt;
  auto dir = Folder() / "resources";
  // The exact name wins: "levels" tries levels, levels.txt, then levels.csv.
  for (const char* ext : {"", ".txt", ".csv"}) {
    auto path = dir / (name + ext);
    // With an error code, a failed file check counts as not found and does not throw.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return Files::ReadAll(path);
  }
  return std::nullopt;
}

const std::filesystem::path& Resources::AssetsFolder() { return Folder(); }

void Resources::SetAssetsFolder(const std::filesystem::path& folder) {
  Folder() = folder.empty() ? std::filesystem::path(RAGWING_SOURCE_ASSETS_DIR) : folder;
}

}  // namespace engine
