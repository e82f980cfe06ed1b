#pragma once
// The built game run as a shell runs it, with its output kept in files of a test's folder.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Files.h"

namespace apptest {

class GameProcess {
 public:
  /// Keeps the output in `folder`, which must outlive this.
  explicit GameProcess(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// Runs the game with `args` (shell words, quoted by the caller) and no input; its exit status,
  /// -1 when it did not exit (a crash).
  int Run(const std::string& args) const {
    const std::string cmd = "'" + std::string(RAGWING_GAME_BINARY) + "' " + args + " >'" + OutFile().string() + "' 2>'" +
                            ErrFile().string() + "' </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  /// What the last run printed on stdout and on stderr.
  std::string Out() const { return engine::Files::ReadAll(OutFile()).value_or(""); }
  std::string Err() const { return engine::Files::ReadAll(ErrFile()).value_or(""); }

 private:
  std::filesystem::path OutFile() const { return folder_ / "out.txt"; }
  std::filesystem::path ErrFile() const { return folder_ / "err.txt"; }

  std::filesystem::path folder_;
};

}  // namespace apptest
