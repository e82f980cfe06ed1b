// The game's services client: against a ragwing-server on loopback and in process, answering
// on the main thread, with failures that come back as ServicesErrors instead of hanging a frame.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Files.h"
#include "engine/services/GameServices.h"
#include "server/postgres/OpenStore.h"
#include "tests/server/TestServer.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameServices;
using engine::GameServicesDef;
using engine::ServicesError;
using engine::Task;

// Runs GameServices clients against a real server on loopback or the service in their own process,
// and checks what a player would see. Calls return Tasks that finish only while frames run, so
// tests pass each one to Await, or to Failure when it must fail. A client's identity lives in its
// data folder: two folders are two players, and a new client on an old folder is the same player
// again. A client has to be initialised before it signs in, and signed in before it asks for names
// or scores.
class GameServicesTest : public testsupport::EngineTest {
 protected:
  /// Runs frames until the task ends (at most ten seconds of real time) and returns its result.
  template <class T>
  T Await(Task<T> task) {
    // Real time and not a count of frames, because the server and the network do not run on the
    // game's clock. The short sleep in the loop gives them time to work between frames.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.Done() && std::chrono::steady_clock::now() < deadline) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // An EXPECT, since ASSERT returns without a value and cannot be used in a function that
    // returns T.
    EXPECT_TRUE(task.Done()) << "the call did not end";
    // Rethrows the ServicesError of a failed call, which is what Failure catches. A test that
    // awaits a call directly therefore also checks that it succeeded.
    return task.Result();
  }
  /// The failure of a task that must fail.
  template <class T>
  ServicesError Failure(Task<T> task) {
    try {
      Await(std::move(task));
    } catch (const ServicesError& e) {
      return e;
    }
    ADD_FAILURE() << "the call did not fail";
    // Only there to return something after the failure is recorded. Its empty code matches none of
    // the codes the tests expect.
    return ServicesError("", 0, "");
  }
  // An empty url or "local" picks the service inside the process. One timeout serves for both
  // connecting and the request, so a test can shorten the two together.
  std::unique_ptr<GameServices> Client(const std::string& url, const std::filesystem::path& folder,
                                       std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
    GameServicesDef def;
    def.url = url;
    def.dataFolder = folder;
    def.requestTimeout = timeout;
    def.connectTimeout = timeout;
    return std::make_unique<GameServices>(def);
  }
  void SignIn(GameServices& c) {
    Await(c.Initialize());
    Await(c.SignInAnonymously());
  }
  std::vector<std::string> Names(GameServices& c) {
    std::vector<std::string> out;
    // Names come back with a "#" and a suffix that a test cannot foretell, so the text is cut
    // there: "Ann#..." with 40 points becomes "Ann=40". A name without "#" is kept whole.
    for (const auto& e : Await(c.GetScores("endless", 0, 10)).entries)
      out.push_back(e.playerName.substr(0, e.playerName.find('#')) + "=" + std::to_string(static_cast<int>(e.score)));
    return out;
  }
  // Members of the fixture, so they outlive the clients and servers that the tests hold as locals
  // and that keep files in them.
  testsupport::TempDir serverFolder, folderA, folderB;
};

TEST_F(GameServicesTest, TwoPlayersOnOneServerSeeEachOthersScoresAcrossARestart) {
  const auto db = serverFolder.Path() / "services.db";
  auto server = std::make_unique<servertest::TestServer>(server::OpenStore(db.string()));
  // Kept so that the second server can listen on the same port and the address stays the same over
  // the restart.
  const int port = server->Port();
  auto a = Client(server->Url(), folderA.Path()), b = Client(server->Url(), folderB.Path());
  int signedIn = 0;
  a->SignedIn().Add([&] { ++signedIn; });
  SignIn(*a);
  SignIn(*b);
  EXPECT_EQ(signedIn, 1);
  ASSERT_FALSE(a->PlayerId().empty());
  EXPECT_NE(a->PlayerId(), b->PlayerId());

  std::string aName = Await(a->UpdatePlayerName("Ann"));
  EXPECT_EQ(aName.substr(0, 4), "Ann#");
  Await(b->UpdatePlayerName("Ben"));
  EXPECT_EQ(Await(a->AddPlayerScore("endless", 40)).rank, 0);
  engine::LeaderboardEntry bEntry = Await(b->AddPlayerScore("endless", 90));
  // Ranks count from 0 with the highest score first. Ann was 0 while alone with 40, Ben's 90 takes
  // that place, and below she is asked for again and is 1.
  EXPECT_EQ(bEntry.rank, 0);
  EXPECT_EQ(bEntry.playerId, b->PlayerId());
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"Ben=90", "Ann=40"}));
  EXPECT_EQ(Names(*b), Names(*a));
  EXPECT_EQ(Await(a->GetPlayerScore("endless")).rank, 1);

  const std::string aId = a->PlayerId();
  a.reset();
  b.reset();
  // The old server must be gone before the new one opens the same database and binds the same
  // port.
  server.reset();
  server = std::make_unique<servertest::TestServer>(server::OpenStore(db.string()), server::ServiceDef{},
                                                    servertest::Limited({0, 0}, {0, 0}), port);
  a = Client(server->Url(), folderA.Path());
  SignIn(*a);
  EXPECT_EQ(a->PlayerId(), aId) << "the install's credentials bring back the same player";
  EXPECT_EQ(Await(a->GetPlayerName()), aName);
  EXPECT_EQ(Names(*a), (std::vector<std::string>{"Ben=90", "Ann=40"}));
}

TEST_F(GameServicesTest, TheLocalServiceKeepsThePlayerInTheDataFolder) {
  auto local = Client("", folderA.Path());
  SignIn(*local);
  // A player who has not chosen a name has an empty one, which is an answer and not a failure.
  EXPECT_EQ(Await(local->GetPlayerName()), "");
  std::string stored = Await(local->UpdatePlayerName("Solo"));
  Await(local->AddPlayerScore("endless", 12));
  const std::string id = local->PlayerId();
  local.reset();

  struct stat st {};
  ASSERT_EQ(::stat((folderA.Path() / "services.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the install's secret is the player's own";

  // "local" means the same as the empty url used above: the player made under one is found under
  // the other.
  local = Client("local", folderA.Path());
  SignIn(*local);
  EXPECT_EQ(local->PlayerId(), id);
  EXPECT_EQ(Await(local->GetPlayerName()), stored);
  engine::LeaderboardEntry e = Await(local->GetPlayerScore("endless"));
  EXPECT_EQ(e.score, 12);
  EXPECT_EQ(e.playerName, stored);
  // Having a score on one leaderboard gives no entry on another, and asking for the missing one
  // fails instead of returning a zero score.
  EXPECT_EQ(Failure(local->GetPlayerScore("other")).Code(), "entry_not_found");
  EXPECT_EQ(Failure(local->UpdatePlayerName("no spaces")).Code(), "invalid_name");
}

TEST_F(GameServicesTest, AnswersComeOnlyInAFrameAndAnExpiredTokenIsRenewed) {
  servertest::TestServer server(server::OpenStore((serverFolder.Path() / "s.db").string()));
  auto c = Client(server.Url(), folderA.Path());
  SignIn(*c);
  Task<std::string> name = c->GetPlayerName();
  // Long enough for the loopback server to have answered. No frame runs meanwhile, so the task
  // must still be open.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(name.Done()) << "the answer waits for the main thread's next frame";
  Frames(1);
  EXPECT_TRUE(name.Done());

  server.Advance(3600);  // the access token has expired; the refresh token still works
  // Succeeds without a new sign-in by the test: the client renews its token within the call.
  EXPECT_EQ(Await(c->AddPlayerScore("endless", 5)).score, 5);
  EXPECT_EQ(Await(c->GetScores("endless", 0, 1000)).entries.size(), 1u);
}

TEST_F(GameServicesTest, NoServerAndASilentServerFailWithAMessage) {
  // A port with nothing on it.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port in addr is 0, so the system picks a free one, which is then read back. The socket is
  // bound but not listening, so nobody else gets the port and connections to it are refused.
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

  auto none = Client(url, folderA.Path(), std::chrono::milliseconds(300));
  std::vector<std::string> failures;
  none->SignInFailed().Add([&](const ServicesError& e) { failures.push_back(e.Code()); });
  // Needs no server: it succeeds here although nothing listens, and the failure comes with the
  // sign-in.
  Await(none->Initialize());
  ServicesError refused = Failure(none->SignInAnonymously());
  EXPECT_EQ(refused.Code(), "network");
  // The same failure is told twice, once by the event and once by the task.
  EXPECT_EQ(failures, (std::vector<std::string>{"network"}));
  EXPECT_FALSE(none->IsSignedIn());
  EXPECT_EQ(Failure(none->GetPlayerName()).Code(), "not_signed_in");

  // Listening, but never answering.
  ASSERT_EQ(::listen(probe, 8), 0);
  // The system now completes connections by itself although nothing accepts them, so the client
  // connects and it is the wait for an answer that runs out.
  auto silent = Client(url, folderB.Path(), std::chrono::milliseconds(300));
  Await(silent->Initialize());
  auto start = std::chrono::steady_clock::now();
  ServicesError timeout = Failure(silent->SignInAnonymously());
  EXPECT_EQ(timeout.Code(), "timeout");
  EXPECT_NE(std::string(timeout.what()).find("Request timed out"), std::string::npos) << timeout.what();
  // Ten times the 300 ms timeout, room for a slow machine while still catching a call that hangs.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  ::close(probe);
}

TEST_F(GameServicesTest, UnreadableSettingsAreMovedAsideAndBadUrlsRefused) {
  // Valid JSON with a number where the id should be text, so it is the content and not the syntax
  // that cannot be used.
  engine::Files::WriteAtomic(folderA.Path() / "services.json", "{\"installs\": {\"local\": {\"install_id\": 5}}}");
  auto c = Client("", folderA.Path());
  SignIn(*c);
  EXPECT_TRUE(std::filesystem::exists(folderA.Path() / "services.json.damaged"));
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);

  // In turn: a scheme other than http or https, no host, a user name, a path, a port above 65535,
  // a port that is not a number, and a scheme without a host.
  for (const char* bad : {"ftp://host", "http://", "http://user@host", "http://host/path", "http://host:99999",
                          "https://host:1x", "javascript:alert(1)"}) {
    SCOPED_TRACE(bad);
    try {
      GameServicesDef def;
      def.url = bad;
      def.dataFolder = folderB.Path();
      // The constructor itself refuses the url, before any call could be made.
      GameServices services(def);
      ADD_FAILURE() << "accepted";
    } catch (const ServicesError& e) {
      EXPECT_EQ(e.Code(), "bad_url");
    }
  }
  GameServices::SaveUrl(folderB.Path(), "HTTPS://Example.org:8443/");
  // Scheme and host are saved in lower case and the closing slash is dropped, while the port
  // stays. A lone slash is thus not refused as a path.
  EXPECT_EQ(GameServices::SavedUrl(folderB.Path()), "https://example.org:8443");
}

}  // namespace
