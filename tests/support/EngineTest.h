#pragma once
// Test fixture: a headless engine with a manual clock, a fresh data folder and a log capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testsupport {

/// A fresh temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  engine::Engine& E() { return *engine_; }
  /// Runs `n` frames of `dt` seconds.
  void Frames(int n, float dt = 0.02f);
  /// Registers a scene at `position` and loads it at once (Single), returning it.
  engine::Scene& LoadScene(const std::string& name, std::function<void(engine::Scene&)> builder, int position = 0);
  /// An empty scene to put objects in.
  engine::Scene& EmptyScene() { return LoadScene("Test", nullptr); }
  /// Replaces the engine with a new one (settings changed).
  void RestartEngine(engine::EngineSettings settings);

  TempDir dataDir;
  engine::LogCapture log;

 private:
  std::unique_ptr<engine::Engine> engine_;
};

/// Path of a committed test fixture file.
std::filesystem::path Fixture(const std::string& name);

}  // namespace testsupport
