#include "tests/support/EngineTest.h"

#include <random>

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"

namespace testsupport {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("ragwing-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() {
  engine::Log::SetStderr(false);
  engine::Files::SetDataFolder(dataDir.Path());
  engine::Prefs::Open(dataDir.Path() / "prefs.json");
  engine_ = std::make_unique<engine::Engine>(engine::EngineSettings{});
}

EngineTest::~EngineTest() { engine_.reset(); }

void EngineTest::RestartEngine(engine::EngineSettings settings) {
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>(settings);
}

void EngineTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine_->Frame(dt);
}

engine::Scene& EngineTest::LoadScene(const std::string& name, std::function<void(engine::Scene&)> builder, int position) {
  engine_->Scenes().Register(position, name, std::move(builder));
  engine::Scene* s = engine_->Scenes().LoadSceneNow(name, engine::LoadSceneMode::Single);
  return *s;
}

std::filesystem::path Fixture(const std::string& name) { return std::filesystem::path(RAGWING_TEST_FIXTURES_DIR) / name; }

}  // namespace testsupport
