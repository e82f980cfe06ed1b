#include "tests/support/EngineTest.h"

#include <cmath>
#include <random>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/runtime/ProcessState.h"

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

EngineTest::EngineTest() : EngineTest(engine::RuntimeDef::EngineOnly()) {}

EngineTest::EngineTest(engine::RuntimeDef def) : def_(std::move(def)) {
  engine::Log::SetStderr(false);
  engine::ResetProcessState();
  engine::Files::SetDataFolder(dataDir.Path());
  engine::Prefs::Open(dataDir.Path() / "prefs.json");
  def_.windowed = false;
  runtime_ = std::make_unique<engine::Runtime>(def_);
}

EngineTest::~EngineTest() { runtime_.reset(); }

void EngineTest::RestartEngine(engine::EngineSettings settings) {
  runtime_.reset();
  def_.engine = settings;
  runtime_ = std::make_unique<engine::Runtime>(def_);
}

void EngineTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) runtime_->Frame(dt);
}

engine::Scene& EngineTest::LoadScene(const std::string& name, std::function<void(engine::Scene&)> builder, int position) {
  E().Scenes().Register(position, name, std::move(builder));
  engine::Scene* s = E().Scenes().LoadSceneNow(name, engine::LoadSceneMode::Single);
  return *s;
}

std::filesystem::path Fixture(const std::string& name) { return std::filesystem::path(RAGWING_TEST_FIXTURES_DIR) / name; }

std::string NamePart(double value) {
  std::ostringstream text;
  text << std::abs(value);
  std::string out = text.str();
  for (char& c : out)
    if (c == '.') c = '_';
  return (value < 0 ? "minus" : "") + out;
}

}  // namespace testsupport
