/*
 * Gives each test a headless engine over its own data folder, and offers helpers that change what
 * the process may do to files. The constructor resets process-wide state, points files and prefs
 * at the temporary folder and only then builds the runtime; the destructor frees the runtime while
 * that folder still exists.
 */
#include "tests/support/EngineTest.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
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
  // Frees the old runtime before the new one is built, so that two never live at once. References
  // taken from E() or LoadScene are dead after this.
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

int WithoutPrivileges(const std::function<int()>& body) {
  // Output still buffered at the fork would be copied into the child and printed twice.
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    constexpr uid_t NOBODY = 65534;
    // The user id goes last: once it is given up, the process may no longer change its groups.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
      ::_exit(125);
    // Only the low 8 bits reach the parent, so a result of 256 would read as 0.
    int result = body();
    std::fflush(nullptr);
    ::_exit(result);  // no exit handlers: the parent's state is the parent's to tear down
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  old_ = limit.rlim_cur;
  // Only the soft limit drops; the hard limit stays, which lets the destructor raise the soft one
  // again without root.
  limit.rlim_cur = bytes;
  // The write fails with EFBIG instead of the signal ending the process.
  oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = old_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldSignal_);
}

std::filesystem::path Fixture(const std::string& name) { return std::filesystem::path(RAGWING_TEST_FIXTURES_DIR) / name; }

std::string NamePart(double value) {
  std::ostringstream text;
  // Default formatting keeps six significant digits, so 1.2345678 becomes "1_23457". The sign is
  // dropped here and returns as a word: -2.5 gives "minus2_5".
  text << std::abs(value);
  std::string out = text.str();
  for (char& c : out)
    if (c == '.') c = '_';
  return (value < 0 ? "minus" : "") + out;
}

}  // namespace testsupport
