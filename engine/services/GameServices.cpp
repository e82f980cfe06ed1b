/*
 * Runs each game-services call as a job on one worker thread and hands the result back through a
 * Deferred that the caller awaits as a Task. A public method passes a lambda to Call, which queues
 * it; on the worker the lambda builds a request, sends it through the transport and has
 * ServicesAnswers read the body. Credentials and tokens stay on the worker's side, while the
 * player id and the notifications sit in Shared, which the sign-in continuation writes. Initialize
 * has to succeed before a sign-in, and a sign-in before any name or leaderboard call. The
 * process-wide client at the end is built on demand from stored settings.
 */
#include "engine/services/GameServices.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Resources.h"
#include "engine/services/HttpTransport.h"
#include "engine/services/LocalTransport.h"
#include "engine/services/ServicesAnswers.h"
#include "engine/services/ServicesSettings.h"

namespace engine {
namespace {

using nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

constexpr const char* kSettingsFile = "services.json";
constexpr const char* kLocalDatabase = "services.db";

// NormalizeUrl turns both "" and "local" into "", which picks the in-process service. A malformed
// URL throws "bad_url" here, before any worker thread exists.
std::unique_ptr<ServicesTransport> MakeTransport(const GameServicesDef& def) {
  std::string origin = ServicesSettings::NormalizeUrl(def.url);
  if (origin.empty()) return std::make_unique<LocalTransport>(def.dataFolder / kLocalDatabase, def.forbiddenWords);
  return std::make_unique<HttpTransport>(origin, def.connectTimeout, def.requestTimeout, def.caFile);
}

// The Deferred is taken by value so that the coroutine's frame owns a handle to the answer after
// Call has returned.
template <class T>
Task<T> AwaitDeferred(Deferred<T> answer) {
  if constexpr (std::is_void_v<T>) {
    co_await answer;
  } else {
    co_return co_await answer;
  }
}

// The id is encoded by itself, before the slashes are joined on, so the path's own separators stay
// as they are.
std::string BoardPath(const std::string& board, const char* rest) {
  return "/v1/leaderboards/" + PercentEncode(board) + "/" + rest;
}

}  // namespace

// The worker thread and everything only it touches: the transport, the credentials and the tokens.
struct GameServices::Worker {
  using Job = std::function<void(Worker&, bool expired)>;

  GameServicesDef def;
  std::unique_ptr<ServicesTransport> transport;
  bool initialized = false;
  InstallCredentials credentials;
  // An empty accessToken means not signed in; an empty refreshToken makes Renew go straight to
  // SignIn.
  std::string accessToken, refreshToken, playerId;

  // Guards `jobs` and `stopping`, which the posting thread and the worker both use.
  std::mutex mutex;
  std::condition_variable wake;
  // Each job carries the time it was posted, from which Loop works out how long it has waited.
  std::deque<std::pair<SteadyClock::time_point, Job>> jobs;
  bool stopping = false;
  std::thread thread;

  Worker(GameServicesDef d, std::unique_ptr<ServicesTransport> t) : def(std::move(d)), transport(std::move(t)) {
    // Started in the body, not in the initialiser list, so that every member Loop uses is already
    // built.
    thread = std::thread([this] { Loop(); });
  }
  // The order matters: `stopping` is set first so that Loop leaves once its current job ends, the
  // wake-up reaches an idle worker, Cancel tells the transport to give up a running exchange, and
  // join then waits until nothing uses the members any more.
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      jobs.clear();  // their answers never come; the tasks awaiting them are freed with the engine
    }
    wake.notify_all();
    transport->Cancel();
    thread.join();
  }

  void Post(Job job) {
    {
      std::lock_guard lock(mutex);
      jobs.emplace_back(SteadyClock::now(), std::move(job));
    }
    wake.notify_one();
  }

  // Jobs run one at a time in the order they were posted, so a sign-in queued after Initialize
  // finds its credentials loaded.
  void Loop() {
    for (;;) {
      std::pair<SteadyClock::time_point, Job> job;
      {
        std::unique_lock lock(mutex);
        // The condition is tested under the lock before sleeping and after every wake-up, so a
        // Post made while a job was running is not missed and a spurious wake-up does no harm.
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        if (stopping) return;
        // The job is moved out under the lock but run after it is released; otherwise a Post from
        // the main thread would block for as long as a request takes.
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      // A job that waited behind slow ones for a whole timeout fails rather than wait again.
      job.second(*this, SteadyClock::now() - job.first > def.requestTimeout);
    }
  }

  /// Sends and returns the answer's body; a refusal becomes a ServicesError with the server's code.
  ServicesResponse Send(const ServicesRequest& r) {
    ServicesResponse res = transport->Exchange(r);
    // This limit holds for whichever transport is in use; HttpTransport also applies it while the
    // body is still arriving.
    if (res.body.size() > ServicesAnswers::kMaxAnswerBytes)
      throw ServicesError("bad_answer", 0, "The answer to " + r.method + " " + r.path + " is too large");
    return res;
  }
  // Kept apart from Send because Renew and Authed must look at the status before a refusal becomes
  // an exception. Any status but 200 counts as a refusal, other 2xx codes included.
  std::string Ok(const ServicesRequest& r, ServicesResponse res) {
    if (res.status != 200) throw ServicesAnswers::Error(res.status, res.body, r.method + " " + r.path);
    return std::move(res.body);
  }

  void Initialize() {
    // Set at the very end, so an Initialize that failed can be called again, while one that
    // succeeded does nothing the second time.
    if (initialized) return;
    const std::filesystem::path file = def.dataFolder / kSettingsFile;
    ServicesSettingsData settings = ServicesSettings::Load(file);
    const std::string origin = transport->Origin();
    auto it = settings.installs.find(origin);
    // Credentials are kept per origin, so each server knows this install by its own pair. A full
    // table loses one entry first, as Parse rejects a file with more than kMaxInstalls. The new
    // pair is saved before any sign-in uses it, so the next run signs in with the same one.
    if (it == settings.installs.end()) {
      if (settings.installs.size() >= ServicesSettings::kMaxInstalls) settings.installs.erase(settings.installs.begin());
      it = settings.installs.emplace(origin, ServicesSettings::NewCredentials()).first;
      ServicesSettings::Save(file, settings);
    }
    credentials = it->second;
    transport->Open();
    initialized = true;
  }

  void Take(const SessionAnswer& s) {
    playerId = s.playerId;
    accessToken = s.accessToken;
    refreshToken = s.refreshToken;
  }

  std::string SignIn() {
    if (!initialized) throw ServicesError("not_initialized", 0, "The game services are not initialised");
    ServicesRequest r{"POST", "/v1/auth/anonymous", {},
                      json{{"install_id", credentials.installId}, {"secret", credentials.secret}}.dump(), ""};
    Take(ServicesAnswers::Session(Ok(r, Send(r))));
    return playerId;
  }

  /// A new access token: by the refresh token, else by signing in again.
  void Renew() {
    // Any refused refresh falls through to SignIn. If Send throws instead, the exception leaves
    // with refreshToken already empty, so the next renewal signs in directly.
    if (!refreshToken.empty()) {
      ServicesRequest r{"POST", "/v1/auth/refresh", {}, json{{"refresh_token", refreshToken}}.dump(), ""};
      refreshToken.clear();  // used up either way
      ServicesResponse res = Send(r);
      if (res.status == 200) {
        Take(ServicesAnswers::Session(res.body));
        return;
      }
    }
    SignIn();
  }

  /// A request as the signed-in player; an expired token is renewed once and the request repeated.
  std::string Authed(ServicesRequest r) {
    // With an expired token the first Send gives 401, Renew replaces accessToken, and the second
    // Send carries the new one. A second 401 goes to Ok and becomes an error, so there is no loop.
    // A failure inside Renew is what the caller gets.
    if (accessToken.empty()) throw ServicesError("not_signed_in", 0, "Not signed in to the game services");
    r.bearer = accessToken;
    ServicesResponse res = Send(r);
    if (res.status == 401) {
      Renew();
      r.bearer = accessToken;
      res = Send(r);
    }
    return Ok(r, std::move(res));
  }
};

template <class T, class F>
Task<T> GameServices::Call(F job) {
  // The job and the awaiting task hold copies of one Deferred: the worker settles its copy and the
  // task resumes through the other.
  Deferred<T> answer;
  worker_->Post([answer, job = std::move(job)](Worker& w, bool expired) mutable {
    try {
      // With a 10 s timeout, a job picked up after 10.5 s fails here without being sent, while one
      // picked up after 9 s still runs and gets the transport's full wait.
      if (expired) throw ServicesError("timeout", 0, "Request timed out behind earlier requests");
      if constexpr (std::is_void_v<T>) {
        job(w);
        answer.Resolve();
      } else {
        answer.Resolve(job(w));
      }
    } catch (...) {
      // Everything thrown is caught and passed on to the awaiting task; an exception that escaped
      // into Loop would end the process.
      answer.Reject(std::current_exception());
    }
  });
  return AwaitDeferred(std::move(answer));
}

// `def` is copied, not moved: the order in which the two arguments are evaluated is unspecified,
// and a move could empty it before MakeTransport reads it.
GameServices::GameServices(GameServicesDef def) : GameServices(def, MakeTransport(def)) {}

GameServices::GameServices(GameServicesDef def, std::unique_ptr<ServicesTransport> transport)
    : shared_(std::make_shared<Shared>()),
      worker_(std::make_unique<Worker>(std::move(def), std::move(transport))) {}

GameServices::~GameServices() {
  // Cleared first, so that a sign-in resuming later raises nothing on a client that is gone.
  // Resetting the worker then blocks until its current job has ended.
  shared_->alive = false;
  worker_.reset();
}

const std::string& GameServices::PlayerId() const { return shared_->playerId; }
Notification<>& GameServices::SignedIn() { return shared_->signedIn; }
Notification<const ServicesError&>& GameServices::SignInFailed() { return shared_->signInFailed; }

Task<void> GameServices::Initialize() {
  return Call<void>([](Worker& w) { w.Initialize(); });
}

// Static and given the shared state, so the coroutine holds no `this` and may outlive the client.
// Once `alive` is false a failure is still thrown to the awaiter, but no notification is raised.
Task<void> GameServices::FinishSignIn(std::shared_ptr<Shared> shared, Task<std::string> request) {
  std::string playerId;
  try {
    playerId = co_await std::move(request);
  } catch (const ServicesError& e) {
    if (shared->alive) shared->signInFailed.Raise(e);
    throw;
  } catch (const std::exception& e) {
    // Other exceptions are wrapped with code "failed", so listeners and the awaiter both receive a
    // ServicesError.
    ServicesError failure("failed", 0, e.what());
    if (shared->alive) shared->signInFailed.Raise(failure);
    throw failure;
  }
  if (!shared->alive) co_return;
  // Set before the notification, so a SignedIn listener can already read PlayerId.
  shared->playerId = playerId;
  shared->signedIn.Raise();
}

Task<void> GameServices::SignInAnonymously() {
  return FinishSignIn(shared_, Call<std::string>([](Worker& w) { return w.SignIn(); }));
}

Task<std::string> GameServices::GetPlayerName() {
  return Call<std::string>([](Worker& w) { return ServicesAnswers::Name(w.Authed({"GET", "/v1/me", {}, "", ""})); });
}

Task<std::string> GameServices::UpdatePlayerName(std::string name) {
  return Call<std::string>([name = std::move(name)](Worker& w) {
    return ServicesAnswers::Name(w.Authed({"PUT", "/v1/me/name", {}, json{{"name", name}}.dump(), ""}));
  });
}

Task<LeaderboardEntry> GameServices::AddPlayerScore(std::string leaderboardId, double score) {
  return Call<LeaderboardEntry>([board = std::move(leaderboardId), score](Worker& w) {
    return ServicesAnswers::Entry(w.Authed({"POST", BoardPath(board, "scores"), {}, json{{"score", score}}.dump(), ""}));
  });
}

Task<LeaderboardEntry> GameServices::GetPlayerScore(std::string leaderboardId) {
  return Call<LeaderboardEntry>([board = std::move(leaderboardId)](Worker& w) {
    return ServicesAnswers::Entry(w.Authed({"GET", BoardPath(board, "me"), {}, "", ""}));
  });
}

Task<LeaderboardPage> GameServices::GetScores(std::string leaderboardId, int offset, int limit) {
  return Call<LeaderboardPage>([board = std::move(leaderboardId), offset, limit](Worker& w) {
    // Only lower bounds are applied: offset -5 with limit 0 asks for offset=0 and limit=1. A large
    // limit is sent as given, and Page accepts at most 100 entries.
    ServicesRequest r{"GET", BoardPath(board, "scores"),
                      {{"offset", std::to_string(std::max(0, offset))}, {"limit", std::to_string(std::max(1, limit))}},
                      "", ""};
    return ServicesAnswers::Page(w.Authed(std::move(r)));
  });
}

namespace {

// The settings are kept apart from the client, so after Shutdown the next Instance builds a new
// one from the same Configure.
struct Process {
  std::optional<GameServicesDef> def;
  std::unique_ptr<GameServices> instance;
};

Process& P() {
  static Process p;
  return p;
}

}  // namespace

GameServices& GameServices::Instance() {
  auto& p = P();
  // If construction throws, `instance` stays null and the next call tries again. The saved URL and
  // the word list are read only when Configure was not called.
  if (!p.instance) {
    GameServicesDef def;
    if (p.def) {
      def = *p.def;
    } else {
      def.dataFolder = Files::DataFolder();
      def.url = SavedUrl(def.dataFolder);
      def.forbiddenWords = Resources::LoadText("badwords").value_or("");
    }
    p.instance = std::make_unique<GameServices>(std::move(def));
  }
  return *p.instance;
}

// References obtained from Instance end here, and the new client is made only at the next
// Instance. An empty `url` means the local service, not the URL saved on disk.
void GameServices::Configure(GameServicesDef def) {
  auto& p = P();
  p.instance.reset();
  if (def.dataFolder.empty()) def.dataFolder = Files::DataFolder();
  p.def = std::move(def);
}

void GameServices::Shutdown() { P().instance.reset(); }

std::string GameServices::SavedUrl(const std::filesystem::path& dataFolder) {
  return ServicesSettings::Load(dataFolder / kSettingsFile).url;
}

// The file is loaded first so that the installs' credentials survive the rewrite. A bad URL throws
// before Save, and a client already running keeps its transport.
void GameServices::SaveUrl(const std::filesystem::path& dataFolder, const std::string& url) {
  const std::filesystem::path file = dataFolder / kSettingsFile;
  ServicesSettingsData settings = ServicesSettings::Load(file);
  settings.url = ServicesSettings::NormalizeUrl(url);
  ServicesSettings::Save(file, settings);
}

}  // namespace engine
