/*
 * Implements sign-in, player names and leaderboards on top of the store, the token signer, the
 * name rules and the rank indexes. A sign-in or refresh ends in Issue, which makes a signed access
 * token and a random refresh token; Authenticate later turns an access token back into a player id
 * for the other calls. Leaderboard calls pass CheckBoard before touching an index. Refusals are
 * thrown as ApiError, and times come from the configured clock.
 */
#include "server/core/Service.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "server/core/ApiError.h"
#include "server/core/Crypto.h"
#include "server/core/Limits.h"

namespace server {
namespace {

// Random suffixes tried before a name is reported as taken.
constexpr int kNameAttempts = 20;

// "p" and 13 base32 characters: 65 random bits.
std::string NewPlayerId() {
  static constexpr char kBase32[] = "abcdefghijklmnopqrstuvwxyz234567";
  // 9 bytes hold 72 bits, enough for 13 characters of 5 bits; the 7 left over are dropped.
  std::string bytes = Crypto::RandomBytes(9);
  std::string id = "p";
  unsigned bits = 0, acc = 0;
  for (unsigned char c : bytes) {
    // Old bits shifted out at the top are already used: fewer than 5 wait when a byte arrives
    // while the id is still growing.
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 5 && id.size() < 14) {
      id += kBase32[(acc >> (bits - 5)) & 31];
      bits -= 5;
    }
  }
  return id;
}

// "#" and four digits, padded with zeros: a remainder of 42 gives "#0042". SetPlayerName relies on
// this fixed length of 5.
std::string Suffix() {
  std::string b = Crypto::RandomBytes(4);
  unsigned v = 0;
  for (unsigned char c : b) v = (v << 8) | c;
  std::string digits = std::to_string(v % 10000);
  return "#" + std::string(4 - digits.size(), '0') + digits;
}

}  // namespace

std::int64_t SystemMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Members are initialised in the order the class declares them, so store_ and def_ must be
// declared ahead of the members built from them.
Service::Service(std::unique_ptr<Store> store, ServiceDef def)
    : store_(std::move(store)),
      def_(std::move(def)),
      tokens_(def_.signingKey),
      names_(def_.names),
      boards_(*store_) {
  if (def_.signingKey.size() < 32) throw std::invalid_argument("the signing key must be at least 32 bytes");
  // Must be set before the first request, since calling an empty std::function throws.
  if (!def_.clock) def_.clock = SystemMicros;
}

Session Service::Issue(const std::string& playerId) {
  const std::int64_t now = NowSeconds();
  Session s;
  s.playerId = playerId;
  s.expiresIn = def_.accessTokenSeconds;
  s.accessToken = tokens_.Issue(playerId, now + def_.accessTokenSeconds);
  s.refreshToken = Crypto::RandomToken(32);
  // Only the hash of the refresh token reaches the store; the plain token exists just in the
  // returned session, so it cannot be read back later.
  store_->AddRefreshToken(Crypto::Sha256Hex(s.refreshToken), playerId, now + def_.refreshTokenSeconds, now);
  return s;
}

Session Service::SignInAnonymous(const std::string& installId, const std::string& secret) {
  if (!Limits::IsToken(installId, Limits::kMinInstallIdLength, Limits::kMaxInstallIdLength))
    throw ApiError(400, "invalid_field", "install_id must be 16 to 64 characters of A-Z a-z 0-9 - _");
  if (!Limits::IsToken(secret, Limits::kMinSecretLength, Limits::kMaxSecretLength))
    throw ApiError(400, "invalid_field", "secret must be 32 to 128 characters of A-Z a-z 0-9 - _");
  // Secrets are stored and compared as hashes, so the plain secret is not handed to the store.
  const std::string hash = Crypto::Sha256Hex(secret);
  // Two first sign-ins of one install may race; the loser finds the winner's player.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (auto known = store_->FindInstall(installId)) {
      if (!Crypto::Equal(known->secretHash, hash))
        throw ApiError(401, "invalid_credentials", "the install id is known with another secret");
      return Issue(known->playerId);
    }
    std::string playerId = NewPlayerId();
    // A false result leads to another pass, which looks the install up again and, if it is still
    // unknown, tries a fresh player id. The secret is then checked against the winner's as for any
    // known install.
    if (store_->CreatePlayer(playerId, installId, hash, def_.clock())) return Issue(playerId);
  }
  throw StoreError("could not create the player");
}

Session Service::Refresh(const std::string& refreshToken) {
  if (!Limits::IsToken(refreshToken, 1, Limits::kMaxTokenLength))
    throw ApiError(401, "invalid_refresh_token", "the refresh token is not valid");
  // Looked up by hash, the form Issue stored. The old token is taken before a new pair is issued,
  // so a refused token yields no session.
  auto player = store_->TakeRefreshToken(Crypto::Sha256Hex(refreshToken), NowSeconds());
  if (!player) throw ApiError(401, "invalid_refresh_token", "the refresh token is not valid or was used already");
  return Issue(*player);
}

std::string Service::Authenticate(const std::string& accessToken) const {
  return tokens_.Verify(accessToken, NowSeconds());
}

std::string Service::PlayerName(const std::string& playerId) {
  auto name = store_->PlayerName(playerId);
  // A token can verify and still name a player the store does not have; that is answered as a bad
  // token.
  if (!name) throw ApiError(401, "invalid_token", "the token's player does not exist");
  return *name;
}

std::string Service::SetPlayerName(const std::string& playerId, const std::string& name) {
  // Checked first, so a bad name is refused without a store access.
  names_.Check(name);
  std::string current = PlayerName(playerId);
  // Asking for the name already held keeps its suffix: for "Raven" and "Raven#0042", the sizes are
  // 5 and 10 and the character at index 5 is '#'. The comparison is case-sensitive, so "raven"
  // draws a new suffix.
  if (current.size() == name.size() + 5 && current.compare(0, name.size(), name) == 0 && current[name.size()] == '#')
    return current;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string full = name + Suffix();
    // The store decides whether the full name is free; a refusal just leads to another suffix.
    if (store_->SetPlayerName(playerId, full)) return full;
  }
  throw ApiError(409, "name_taken", "this name is taken; try another");
}

// With a configured list only its boards exist. With an empty list any well-formed id is open
// until maxBoards are loaded. This must run before calls into boards_, because those create the
// board they are given and so use up the cap.
void Service::CheckBoard(const std::string& board) {
  if (!Limits::IsBoardId(board)) throw ApiError(404, "leaderboard_not_found", "no such leaderboard");
  if (!def_.leaderboards.empty()) {
    if (std::find(def_.leaderboards.begin(), def_.leaderboards.end(), board) == def_.leaderboards.end())
      throw ApiError(404, "leaderboard_not_found", "no such leaderboard");
  } else if (!boards_.Has(board) && boards_.BoardCount() >= def_.maxBoards) {
    // Open boards come to exist on first use; past the cap only the loaded ones answer.
    throw ApiError(404, "leaderboard_not_found", "no such leaderboard");
  }
}

Entry Service::AddScore(const std::string& playerId, const std::string& board, double score) {
  CheckBoard(board);
  // isfinite is needed for NaN, which would pass both range comparisons and then upset the rank
  // order.
  if (!std::isfinite(score) || score < 0 || score > Limits::kMaxScore)
    throw ApiError(400, "invalid_field", "score must be a number from 0 to 1e15");
  // Fetched before Submit so that an unknown player is refused before a score is stored.
  std::string name = PlayerName(playerId);
  RankedEntry e = boards_.Submit(board, playerId, score, def_.clock());
  // The score comes from the index, so it is the player's best and may be higher than the one just
  // sent.
  return Entry{playerId, name, static_cast<std::int64_t>(e.rank), e.score.score};
}

Entry Service::PlayerEntry(const std::string& playerId, const std::string& board) {
  CheckBoard(board);
  auto e = boards_.Entry(board, playerId);
  if (!e) throw ApiError(404, "entry_not_found", "the player has no entry on this leaderboard");
  return Entry{playerId, PlayerName(playerId), static_cast<std::int64_t>(e->rank), e->score.score};
}

Page Service::Scores(const std::string& board, std::int64_t offset, std::int64_t limit) {
  CheckBoard(board);
  // The range is checked while the value is still signed; a negative offset cast to size_t would
  // become huge.
  if (offset < 0 || offset > Limits::kMaxOffset)
    throw ApiError(400, "invalid_field", "offset must be a whole number from 0 to 1000000000");
  if (limit < 1) throw ApiError(400, "invalid_field", "limit must be a whole number of at least 1");
  // A limit of 500 is served as 100, not refused.
  limit = std::min<std::int64_t>(limit, Limits::kMaxPageLimit);
  std::size_t total = 0;
  auto ranked = boards_.Page(board, static_cast<std::size_t>(offset), static_cast<std::size_t>(limit), total);
  std::vector<std::string> ids;
  for (const auto& r : ranked) ids.push_back(r.score.playerId);
  // One store call fetches the names for the whole page, and an empty page needs none.
  auto names = ids.empty() ? decltype(store_->PlayerNames(ids)){} : store_->PlayerNames(ids);
  Page page;
  page.total = static_cast<std::int64_t>(total);
  for (const auto& r : ranked)
    page.entries.push_back(Entry{r.score.playerId, names[r.score.playerId], static_cast<std::int64_t>(r.rank),
                                 r.score.score});
  return page;
}

}  // namespace server
