#pragma once
// A localisation table of the test's own for as long as it lives: the resource "localisation" is
// read from a temporary assets folder, and the lookup starts afresh (and does again at the end).
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "game/localisation/LocalisationSystem.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

class TestLocalisationTable {
 public:
  explicit TestLocalisationTable(const std::string& csv) {
    engine::Resources::SetAssetsFolder(assets_.Path());
    std::filesystem::create_directories(assets_.Path() / "resources");
    Write(csv);
    game::LocalisationSystem::Reset();
  }
  ~TestLocalisationTable() {
    engine::Resources::SetAssetsFolder(shipped_);
    game::LocalisationSystem::Reset();
    game::LocalisationSystem::language = game::LocalisationSystem::Language::Spanish;
  }
  TestLocalisationTable(const TestLocalisationTable&) = delete;
  TestLocalisationTable& operator=(const TestLocalisationTable&) = delete;

  /// Replaces the resource's text (the lookup reads it only on its first use).
  void Write(const std::string& csv) { std::ofstream(File(), std::ios::binary) << csv; }
  std::filesystem::path File() const { return assets_.Path() / "resources/localisation.csv"; }

 private:
  TempDir assets_;
  std::filesystem::path shipped_ = engine::Resources::AssetsFolder();
};

}  // namespace testsupport
