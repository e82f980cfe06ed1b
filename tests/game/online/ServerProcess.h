#pragma once
// A ragwing-server process on a free loopback port, with the forbidden-word list the game ships; it
// can be paused (a slow server), killed and started again on the same port and database.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/server/TestServer.h"
#include "tests/support/EngineTest.h"

namespace onlinetest {

class ServerProcess {
 public:
  ServerProcess() : port_(FreePort()) {
    EXPECT_EQ(servertest::Run({RAGWING_SERVER_BINARY, "--new-key", (folder_.Path() / "key").string()}), 0);
    Start();
  }
  ~ServerProcess() { Kill(); }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  /// Starts the server (again) and waits until it answers.
  void Start() {
    const std::filesystem::path badwords = std::filesystem::path(RAGWING_SOURCE_DIR) / "assets/resources/badwords";
    pid_ = servertest::Spawn({RAGWING_SERVER_BINARY, "--db", (folder_.Path() / "services.db").string(), "--listen",
                              "127.0.0.1:" + std::to_string(port_), "--key", (folder_.Path() / "key").string(),
                              "--badwords", badwords.string(), "--rate-address", "0", "--rate-player", "0"},
                             folder_.Path() / "server.log");
    for (int i = 0; i < 400; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // it gave up (the port was taken)
      if (servertest::Call(port_, "GET", "/healthz").status == 200) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    pid_ = 0;
    ADD_FAILURE() << "ragwing-server did not come up; see " << (folder_.Path() / "server.log");
  }
  /// Stops it at once, as a crash would.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  /// Freezes it: connections are taken, answers wait until Resume.
  void Pause() { ::kill(pid_, SIGSTOP); }
  void Resume() { ::kill(pid_, SIGCONT); }

  /// A port that was free a moment ago (should another process take it first, Start fails the test).
  static int FreePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
  }

 private:
  testsupport::TempDir folder_;
  int port_;
  pid_t pid_ = 0;
};

}  // namespace onlinetest
