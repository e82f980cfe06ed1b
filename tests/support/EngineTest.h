#pragma once
// Test fixture: a headless runtime with a manual clock, a fresh data folder and a log capture,
// after the process's state has been put back as a fresh process has it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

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
  /// The engine alone: engine tests make the systems they test themselves.
  EngineTest();
  /// A runtime built from `def` (GameTest asks for every system).
  explicit EngineTest(engine::RuntimeDef def);
  ~EngineTest() override;

  engine::Engine& E() { return runtime_->engine(); }
  engine::Runtime& Runtime() { return *runtime_; }
  /// Runs `n` frames of `dt` seconds.
  void Frames(int n, float dt = 0.02f);
  /// Registers a scene at `position` and loads it at once (Single), returning it.
  engine::Scene& LoadScene(const std::string& name, std::function<void(engine::Scene&)> builder, int position = 0);
  /// An empty scene to put objects in.
  engine::Scene& EmptyScene() { return LoadScene("Test", nullptr); }
  /// Replaces the runtime with a new one of the same systems, with other engine settings.
  void RestartEngine(engine::EngineSettings settings);

  TempDir dataDir;
  engine::LogCapture log;

 private:
  engine::RuntimeDef def_;
  std::unique_ptr<engine::Runtime> runtime_;
};

/// Runs `body` in a child process that lacks root's right to read and write any file (it runs as
/// the user "nobody" when the tests run as root), so the system's permission checks apply to it.
/// Returns what the body returns, or -1 when the child did not end normally. Failures the body
/// records are printed by the child; return ::testing::Test::HasFailure() to pass them on.
int WithoutPrivileges(const std::function<int()>& body);

/// While alive, no file of this process can grow past `bytes` (RLIMIT_FSIZE): writes beyond fail
/// with "File too large", as they fail on a full disk, for root too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t old_ = 0;
  void (*oldSignal_)(int) = nullptr;
};

/// Path of a committed test fixture file.
std::filesystem::path Fixture(const std::string& name);

/// A number as a test name part: 1.5 -> "1_5", -2 -> "minus2", 0.25 -> "0_25".
std::string NamePart(double value);

}  // namespace testsupport
