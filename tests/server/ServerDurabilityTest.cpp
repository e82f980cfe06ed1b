// What survives: a killed ragwing-server keeps every write it answered; processes sharing one
// PostgreSQL database see each other's scores; the rank index agrees with a plain sort.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "server/core/RankIndex.h"
#include "server/postgres/OpenStore.h"
#include "tests/server/TestServer.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;
using servertest::Reply;

// Runs the real server binary as a child process and owns it. The constructor returns once
// /healthz answers 200, so a test may send requests right away; after 200 tries 25 ms apart, about
// 5 seconds, it records a failure instead.
class ServerProcess {
 public:
  ServerProcess(const std::string& db, const std::filesystem::path& folder, int port) : port_(port) {
    // Both rate limits are set to 0 because the writers below take any reply but 200 as the end of
    // the server, and a 429 would stop them early.
    pid_ = servertest::Spawn({RAGWING_SERVER_BINARY, "--db", db, "--listen", "127.0.0.1:" + std::to_string(port),
                              "--key", (folder / "key").string(), "--rate-address", "0", "--rate-player", "0"},
                             folder / "server.log");
    for (int i = 0; i < 200; ++i) {
      if (servertest::Call(port_, "GET", "/healthz").status == 200) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // ADD_FAILURE and not a fatal assertion, since those return from the function and cannot be
    // used in a constructor.
    ADD_FAILURE() << "ragwing-server did not come up";
  }
  ~ServerProcess() { Kill(); }
  void Kill() {
    // Makes a second Kill harmless, as when the destructor follows an explicit call. It also keeps
    // 0 or -1 from reaching kill(), which would signal the whole process group or every process it
    // may. SIGKILL cannot be caught, so the server gets no chance to flush, and waitpid returns
    // only when it is gone.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  int port_;
  pid_t pid_ = 0;
};

class ServerKillTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ServerKillTest, EveryAnsweredWriteSurvivesAKill) {
  testsupport::TempDir folder;
  // The key is made once and used by both runs of the server, so tokens issued before the kill
  // still work after the restart.
  ASSERT_EQ(servertest::Run({RAGWING_SERVER_BINARY, "--new-key", (folder.Path() / "key").string()}), 0);
  const std::string db = servertest::StoreArgument(GetParam(), folder.Path());
  // A random port from 20000 to 39999 makes a clash unlikely; the restarted server takes the same
  // one.
  const int port = 20000 + static_cast<int>(std::random_device{}() % 20000);
  auto process = std::make_unique<ServerProcess>(db, folder.Path(), port);

  constexpr int kPlayers = 6;
  std::vector<std::string> tokens, ids;
  for (int i = 0; i < kPlayers; ++i) {
    Reply r = servertest::Call(port, "POST", "/v1/auth/anonymous",
                               json{{"install_id", "kill-install-000" + std::to_string(i)},
                                    {"secret", std::string(40, static_cast<char>('a' + i))}}
                                   .dump());
    ASSERT_EQ(r.status, 200);
    tokens.push_back(r.body["access_token"]);
    ids.push_back(r.body["player_id"]);
  }
  ASSERT_EQ(servertest::Call(port, "PUT", "/v1/me/name", R"({"name": "Keeper"})", tokens[0]).status, 200);

  std::mutex mutex;
  std::map<int, double> answered;  // player -> highest score answered 200
  std::atomic<int> count{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < 3; ++w)
    writers.emplace_back([&, w] {
      for (int n = 1; n < 100000; ++n) {
        // At the same n the three writers hit different players, and no two posts share a score: n
        // = 1 gives players 1, 2 and 3 the scores 3, 4 and 5.
        int player = (n + w) % kPlayers;
        double score = n * 3 + w;
        Reply r = servertest::Call(port, "POST", "/v1/leaderboards/endless/scores", json{{"score", score}}.dump(),
                                   tokens[static_cast<std::size_t>(player)]);
        if (r.status != 200) return;  // the server is gone
        std::lock_guard lock(mutex);
        // The maximum is needed because replies from different writers may be recorded out of
        // order. A new entry starts at 0, below any score sent.
        answered[player] = std::max(answered[player], score);
        ++count;
      }
    });
  while (count < 150) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  process->Kill();
  // The writers stop once a call fails, so the kill has to come first. They must be joined before
  // the restart, or they would go on writing to the new server, and before answered is read
  // without the lock.
  for (auto& t : writers) t.join();

  process = std::make_unique<ServerProcess>(db, folder.Path(), port);
  for (const auto& [player, score] : answered) {
    Reply r = servertest::Call(port, "GET", "/v1/leaderboards/endless/me", "", tokens[static_cast<std::size_t>(player)]);
    ASSERT_EQ(r.status, 200) << "player " << player;
    // At least, not equal: a higher score may have been stored just before the kill without its
    // reply getting out.
    EXPECT_GE(r.body["score"].get<double>(), score) << "player " << player;
  }
  Reply me = servertest::Call(port, "GET", "/v1/me", "", tokens[0]);
  EXPECT_EQ(me.body["name"].get<std::string>().substr(0, 7), "Keeper#");
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerKillTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

TEST(SharedDatabaseTest, TwoServersOnOnePostgresDatabaseSeeEachOthersWrites) {
  const std::string db = servertest::NewPostgresDatabase();
  servertest::TestServer one(server::OpenStore(db)), two(server::OpenStore(db));
  std::vector<servertest::TestPlayer> players;
  // Players sign in at the two servers in turn, and the writers below post for them through either
  // one.
  for (int i = 0; i < 8; ++i) players.push_back((i % 2 ? two : one).SignIn("shared" + std::to_string(i)));
  // Both servers write at once; each must end with every write in its index, in one order.
  std::vector<std::thread> writers;
  for (int w = 0; w < 2; ++w)
    writers.emplace_back([&, w] {
      const servertest::TestServer& s = w ? two : one;
      // Since 3 and 8 share no factor, each writer goes round all 8 players, five times in 40
      // posts. One server sends even scores, the other odd ones.
      for (int n = 0; n < 40; ++n) s.Score(players[static_cast<std::size_t>((n * 3 + w) % 8)], n * 2 + w);
    });
  for (auto& t : writers) t.join();
  Reply a = one.Call("GET", "/v1/leaderboards/endless/scores", "", players[0].access);
  Reply b = two.Call("GET", "/v1/leaderboards/endless/scores", "", players[1].access);
  ASSERT_EQ(a.status, 200);
  EXPECT_EQ(a.body, b.body);
  EXPECT_EQ(a.body["total"], 8);
  Reply fromOne = one.Call("GET", "/v1/leaderboards/endless/me", "", players[1].access);
  Reply fromTwo = two.Call("GET", "/v1/leaderboards/endless/me", "", players[1].access);
  EXPECT_EQ(fromOne.body, fromTwo.body);
}

TEST(RankIndexTest, AgreesWithASortAfterRandomWrites) {
  // A fixed seed gives the same writes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  server::RankIndex index;
  std::map<std::string, server::RankedScore> best;
  for (int i = 0; i < 3000; ++i) {
    std::string id = "p" + std::to_string(rng() % 400);
    // The small ranges are on purpose: 3000 writes over 400 ids, 50 scores and 20 times bring many
    // ties and many replaced entries.
    server::RankedScore s{id, static_cast<double>(rng() % 50), static_cast<std::int64_t>(rng() % 20)};
    index.Put(s);  // the index takes what it is given; keeping the best is the store's job
    // Keeps the last write, even a lower one, to match what Put does.
    best[id] = s;
  }
  std::vector<server::RankedScore> sorted;
  for (auto& [id, s] : best) sorted.push_back(s);
  // Swapping a and b for the score alone sorts it downwards, while time and id go upwards: of two
  // equal scores the earlier comes first, then the smaller id.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return std::tie(b.score, a.achievedAt, a.playerId) < std::tie(a.score, b.achievedAt, b.playerId);
  });
  ASSERT_EQ(index.Size(), sorted.size());
  for (std::size_t r = 0; r < sorted.size(); ++r) ASSERT_EQ(index.RankOf(sorted[r].playerId), r);
  // Ten are asked for where three are left, so the page is cut short; starting at the very end
  // gives an empty one.
  auto page = index.Range(sorted.size() - 3, 10);
  ASSERT_EQ(page.size(), 3u);
  EXPECT_EQ(page[2].playerId, sorted.back().playerId);
  EXPECT_TRUE(index.Range(sorted.size(), 10).empty());
  EXPECT_FALSE(index.RankOf("nobody").has_value());
}

}  // namespace
