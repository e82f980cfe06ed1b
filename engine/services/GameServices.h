#pragma once
// GameServices: the game's client of the online game services: anonymous sign-in, the player's id
// and name, and leaderboards. Every call answers as a Task that resumes on the main thread at step 5
// of a frame; the requests run on a worker thread of the client, so no frame ever waits on the
// network or the disk. Requests time out and fail with a ServicesError.
//
// Two transports stand behind it: HTTP to a ragwing-server (`--services URL`, or the URL saved in
// services.json in the data folder), and local: the same server logic in process on services.db in
// the data folder, so the game works offline out of the box.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Notification.h"
#include "engine/core/Task.h"
#include "engine/services/ServicesError.h"
#include "engine/services/ServicesTransport.h"

namespace engine {

/// One leaderboard row as the service returns it.
struct LeaderboardEntry {
  std::string playerId;
  std::string playerName;  ///< as stored, with its "#NNNN" suffix; "" when the player has none
  int rank = 0;            ///< 0-based: 0 is first place
  double score = 0;
};

/// A page of a leaderboard, in ascending rank order from the requested offset.
struct LeaderboardPage {
  std::vector<LeaderboardEntry> entries;
  long long total = 0;  ///< entries on the whole board
};

struct GameServicesDef {
  /// "" or "local": the in-process service; else "http://host:port" or "https://host:port".
  std::string url;
  /// Where services.json (install credentials) and the local services.db live.
  std::filesystem::path dataFolder;
  std::chrono::milliseconds connectTimeout{5000};
  /// Longest wait for one answer; a request still queued after this long fails too.
  std::chrono::milliseconds requestTimeout{10000};
  /// Forbidden names for the local service (one a line); empty: none.
  std::string forbiddenWords;
  /// A PEM file of certificate authorities to trust for https (a friend's own), else the system's.
  std::string caFile;
};

class GameServices {
 public:
  /// Makes a client; nothing is contacted until Initialize. Throws ServicesError "bad_url".
  explicit GameServices(GameServicesDef def);
  /// A client over a transport of the caller's (tests).
  GameServices(GameServicesDef def, std::unique_ptr<ServicesTransport> transport);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  /// Loads (or makes) the install's credentials and opens the transport. Before any sign-in.
  Task<void> Initialize();
  /// Signs in with the install's credentials; SignedIn or SignInFailed is raised before it completes.
  Task<void> SignInAnonymously();
  /// The signed-in player's id; "" before sign-in. Main thread.
  const std::string& PlayerId() const;
  bool IsSignedIn() const { return !PlayerId().empty(); }

  /// The player's name as the service stores it (with its "#NNNN" suffix), "" when none is set.
  Task<std::string> GetPlayerName();
  /// Asks the service to store `name`; answers the name it stored (with its suffix).
  Task<std::string> UpdatePlayerName(std::string name);
  /// Submits a score (the service keeps the best) and answers the player's entry.
  Task<LeaderboardEntry> AddPlayerScore(std::string leaderboardId, double score);
  /// The player's entry; fails with code "entry_not_found" when the player has none.
  Task<LeaderboardEntry> GetPlayerScore(std::string leaderboardId);
  /// At most `limit` (capped at 100) entries from rank `offset` on.
  Task<LeaderboardPage> GetScores(std::string leaderboardId, int offset, int limit);

  /// Raised on the main thread when a sign-in has succeeded.
  Notification<>& SignedIn();
  /// Raised on the main thread when a sign-in has failed, with the failure.
  Notification<const ServicesError&>& SignInFailed();

  /// The process's client, made on first use from Configure's settings (local in the data folder
  /// by default). Main thread.
  static GameServices& Instance();
  /// Sets the settings of the process's client and drops one made before.
  static void Configure(GameServicesDef def);
  /// Drops the process's client (its worker stops; calls under way fail). Engine shutdown, tests.
  static void Shutdown();
  /// The server URL saved in services.json of `dataFolder`, or "" for local.
  static std::string SavedUrl(const std::filesystem::path& dataFolder);
  /// Saves the server URL ("" for local) in services.json; throws ServicesError "bad_url".
  static void SaveUrl(const std::filesystem::path& dataFolder, const std::string& url);

 private:
  struct Worker;
  /// What a sign-in's continuation writes; shared with it, so a client destroyed meanwhile is not touched.
  struct Shared {
    bool alive = true;
    std::string playerId;
    Notification<> signedIn;
    Notification<const ServicesError&> signInFailed;
  };
  template <class T, class F>
  Task<T> Call(F job);
  static Task<void> FinishSignIn(std::shared_ptr<Shared> shared, Task<std::string> request);

  std::shared_ptr<Shared> shared_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine
