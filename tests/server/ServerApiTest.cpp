// The game services over real HTTP on loopback, against both stores.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/server/TestServer.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;
using servertest::Reply;
using servertest::TestPlayer;
using servertest::TestServer;

// The TEST_P cases below run once for each store name, which GetParam() returns. GoogleTest builds
// a new fixture for each run, so no run sees another's folder.
class ServerApiTest : public ::testing::TestWithParam<std::string> {
 protected:
  // In Limited the first pair is the rate and burst per address, the second per player, as the
  // rate limit test shows. The default of zeros lets the other tests make many calls in a row
  // without a 429.
  std::unique_ptr<TestServer> Serve(server::ServiceDef def = {}, server::ApiDef api = servertest::Limited({0, 0}, {0, 0})) {
    return std::make_unique<TestServer>(servertest::MakeStore(GetParam(), folder.Path()), std::move(def),
                                        std::move(api));
  }
  // A member of the fixture, so it outlives the server, which the tests hold in a local variable
  // and whose store was given this path.
  testsupport::TempDir folder;
};

// "scores" is both the list to read and the place to post a score; "me" is the caller's own entry.
std::string Board(const std::string& rest = "scores") { return "/v1/leaderboards/endless/" + rest; }

TEST_P(ServerApiTest, SignInKeepsThePlayerOfAnInstallAndRefusesAnotherSecret) {
  auto s = Serve();
  TestPlayer a = s->SignIn("a");
  EXPECT_EQ(s->SignIn("a").id, a.id);
  EXPECT_NE(s->SignIn("b").id, a.id);
  // The 401 depends on this install id being the one that SignIn("a") registers; under an unknown
  // id there would be no earlier secret to conflict with. The secret is long enough to pass the
  // field check, so the refusal is about its value.
  Reply wrong = s->Call("POST", "/v1/auth/anonymous",
                        json{{"install_id", "install-a-0123456789"}, {"secret", std::string(40, 'x')}}.dump());
  EXPECT_EQ(wrong.status, 401);
  EXPECT_EQ(wrong.Code(), "invalid_credentials");
  Reply me = s->Call("GET", "/v1/me", "", a.access);
  ASSERT_EQ(me.status, 200);
  // A player who has set no name has an empty one, not a missing field. The whole body is
  // compared, so a field added to the reply fails here.
  EXPECT_EQ(me.body, (json{{"player_id", a.id}, {"name", ""}}));
}

TEST_P(ServerApiTest, RequestsWithoutAGoodTokenAreRefused) {
  auto s = Serve();
  TestPlayer a = s->SignIn("a");
  std::string forged = a.access;
  // Picks a letter other than the one in place, so the token is sure to change. The edit of
  // otherPlayer below does the same at position 1.
  forged.back() = forged.back() == 'A' ? 'B' : 'A';
  std::string otherPlayer = a.access;  // a real signature over another id does not carry over
  otherPlayer.replace(1, 1, otherPlayer[1] == 'a' ? "b" : "a");
  struct Case {
    std::string token;
    std::string code;
  };
  // A missing token has a code of its own; the others share one. The refresh token is genuine but
  // of the wrong kind, and must not open the routes that want an access token.
  for (const Case& c : std::vector<Case>{{"", "unauthorized"},
                                         {"garbage", "invalid_token"},
                                         {forged, "invalid_token"},
                                         {otherPlayer, "invalid_token"},
                                         {a.refresh, "invalid_token"}}) {
    SCOPED_TRACE(c.token);
    for (auto [method, path] : std::vector<std::pair<std::string, std::string>>{
             {"GET", "/v1/me"}, {"GET", Board()}, {"GET", Board("me")}}) {
      Reply r = s->Call(method, path, "", c.token);
      EXPECT_EQ(r.status, 401) << path;
      EXPECT_EQ(r.Code(), c.code) << path;
    }
    EXPECT_EQ(s->Call("POST", Board(), R"({"score": 5})", c.token).status, 401);
    EXPECT_EQ(s->Call("PUT", "/v1/me/name", R"({"name": "Sneaky"})", c.token).status, 401);
  }
  // "me" answers 404 for a player without a score, so a 5 stored by one of the refused posts would
  // show up here as a 200.
  EXPECT_EQ(s->Call("GET", Board("me"), "", a.access).status, 404) << "no refused write landed";
  EXPECT_EQ(s->Call("GET", "/v1/me", "", a.access).body["name"], "");

  // Pins the lifetime of an access token to 900 seconds from both sides: at 899 it still works, at
  // 900 it is refused, with a code that differs from that of a forged token.
  s->Advance(899);
  EXPECT_EQ(s->Call("GET", "/v1/me", "", a.access).status, 200);
  s->Advance(1);
  Reply expired = s->Call("GET", "/v1/me", "", a.access);
  EXPECT_EQ(expired.status, 401);
  EXPECT_EQ(expired.Code(), "token_expired");
}

TEST_P(ServerApiTest, RefreshTokensRotateAndWorkOnce) {
  auto s = Serve();
  TestPlayer a = s->SignIn("a");
  Reply first = s->Call("POST", "/v1/auth/refresh", json{{"refresh_token", a.refresh}}.dump());
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.body["player_id"], a.id);
  // The refresh hands out a new refresh token along with the access token; the old one is spent
  // from here on.
  EXPECT_NE(first.body["refresh_token"], a.refresh);
  EXPECT_EQ(s->Call("GET", "/v1/me", "", first.body["access_token"]).status, 200);

  // Sending the spent token again is refused, but it does not revoke its successor: the next call
  // refreshes with the successor and gets 200.
  Reply reused = s->Call("POST", "/v1/auth/refresh", json{{"refresh_token", a.refresh}}.dump());
  EXPECT_EQ(reused.status, 401);
  EXPECT_EQ(reused.Code(), "invalid_refresh_token");
  EXPECT_EQ(s->Call("POST", "/v1/auth/refresh", json{{"refresh_token", first.body["refresh_token"]}}.dump()).status,
            200);

  // A fresh player whose refresh token has not been used, so the refusal below can come only from
  // its age, exactly 30 days or 2,592,000 seconds.
  TestPlayer b = s->SignIn("b");
  s->Advance(30 * 24 * 3600);
  EXPECT_EQ(s->Call("POST", "/v1/auth/refresh", json{{"refresh_token", b.refresh}}.dump()).status, 401)
      << "an expired refresh token";
}

TEST_P(ServerApiTest, APlayerWritesOnlyItsOwnScoreAndName) {
  auto s = Serve();
  TestPlayer a = s->SignIn("a"), b = s->SignIn("b");
  // Name returns the name as the server stored it, suffix included, so the checks below compare
  // with that and not with "Alice".
  std::string aName = s->Name(a, "Alice");
  ASSERT_EQ(s->Score(a, 10).status, 200);
  // B's token with A's id in the body: the owner comes from the token only.
  Reply score = s->Call("POST", Board(), json{{"score", 99}, {"player_id", a.id}}.dump(), b.access);
  ASSERT_EQ(score.status, 200);
  // The player_id in the body is ignored, not refused: the request succeeds and the score goes to
  // the token's owner.
  EXPECT_EQ(score.body["player_id"], b.id);
  Reply name = s->Call("PUT", "/v1/me/name", json{{"name", "Mallory"}, {"player_id", a.id}}.dump(), b.access);
  ASSERT_EQ(name.status, 200);

  Reply aEntry = s->Call("GET", Board("me"), "", a.access);
  // Ranks count from 0, so B's 99 puts A's 10 at rank 1. Had the 99 landed on A, this would read
  // rank 0 and score 99.
  EXPECT_EQ(aEntry.body, (json{{"player_id", a.id}, {"name", aName}, {"rank", 1}, {"score", 10.0}}));
  EXPECT_EQ(s->Call("GET", "/v1/me", "", a.access).body["name"], aName);
}

TEST_P(ServerApiTest, BadRequestsAreRefusedAndChangeNothing) {
  auto s = Serve();
  TestPlayer a = s->SignIn("a");
  std::string name = s->Name(a, "Alice");
  ASSERT_EQ(s->Score(a, 10).status, 200);
  struct Case {
    std::string method, path, body;
    int status;
    std::string code;
  };
  // Spaces are legal inside a JSON object, so the padded bodies stay well formed and their 413 is
  // due to size alone.
  const std::string big(5000, ' ');
  // Some pairs sit on either side of a check. A name of 65 characters fails as a field, while one
  // of 11 passes that test and fails the rules for names. 1e300 is a valid JSON number but out of
  // range for a score. A repeated limit is refused instead of one value being chosen, and a
  // malformed board id is answered as a board that does not exist.
  const std::vector<Case> cases = {
      {"POST", Board(), "{\"score\": 5", 400, "invalid_json"},
      {"POST", Board(), "[5]", 400, "invalid_json"},
      {"POST", Board(), R"({"score": "50"})", 400, "invalid_field"},
      {"POST", Board(), R"({"score": true})", 400, "invalid_field"},
      {"POST", Board(), R"({"score": -1})", 400, "invalid_field"},
      {"POST", Board(), R"({"score": 1e300})", 400, "invalid_field"},
      {"POST", Board(), R"({})", 400, "invalid_field"},
      {"POST", Board(), "{\"score\": 50" + big + "}", 413, "payload_too_large"},
      {"PUT", "/v1/me/name", R"({"name": 7})", 400, "invalid_field"},
      {"PUT", "/v1/me/name", R"({"name": null})", 400, "invalid_field"},
      {"PUT", "/v1/me/name", json{{"name", std::string(65, 'a')}}.dump(), 400, "invalid_field"},
      {"PUT", "/v1/me/name", json{{"name", std::string(11, 'a')}}.dump(), 400, "invalid_name"},
      {"PUT", "/v1/me/name", "{\"name\": \"Bob\"" + big + "}", 413, "payload_too_large"},
      {"POST", "/v1/auth/anonymous", json{{"install_id", std::string(65, 'i')}, {"secret", std::string(40, 's')}}.dump(),
       400, "invalid_field"},
      {"POST", "/v1/auth/anonymous", json{{"install_id", "short"}, {"secret", std::string(40, 's')}}.dump(), 400,
       "invalid_field"},
      {"POST", "/v1/auth/anonymous", json{{"install_id", std::string(20, 'i')}, {"secret", "x"}}.dump(), 400,
       "invalid_field"},
      {"POST", "/v1/auth/anonymous", json{{"install_id", "i d with spaces 0123"}, {"secret", std::string(40, 's')}}.dump(),
       400, "invalid_field"},
      {"POST", "/v1/auth/refresh", json{{"refresh_token", std::string(300, 'r')}}.dump(), 400, "invalid_field"},
      {"GET", Board() + "?offset=-1", "", 400, "invalid_field"},
      {"GET", Board() + "?offset=x", "", 400, "invalid_field"},
      {"GET", Board() + "?limit=0", "", 400, "invalid_field"},
      {"GET", Board() + "?limit=5&limit=6", "", 400, "invalid_field"},
      {"GET", "/v1/leaderboards/bad%20id/scores", "", 404, "leaderboard_not_found"},
      {"GET", "/v1/nothing", "", 404, "not_found"},
      {"DELETE", "/v1/me", "", 405, "method_not_allowed"},
  };
  // All cases carry A's valid token, so no 401 hides the expected code, and a write that slipped
  // through would land on A, whose entry is checked after the loop.
  for (const Case& c : cases) {
    // The body is cut to 60 characters to keep the padded ones from flooding the failure text.
    SCOPED_TRACE(c.method + " " + c.path + " " + c.body.substr(0, 60));
    Reply r = s->Call(c.method, c.path, c.body, a.access);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.Code(), c.code);
  }
  Reply entry = s->Call("GET", Board("me"), "", a.access);
  EXPECT_EQ(entry.body, (json{{"player_id", a.id}, {"name", name}, {"rank", 0}, {"score", 10.0}}));
  // A is still the one player on the board, so none of the refused requests added an entry.
  EXPECT_EQ(s->Call("GET", Board(), "", a.access).body["total"], 1);
}

TEST_P(ServerApiTest, NamesGetASuffixAndAreStoredByteExactOrRefused) {
  server::ServiceDef def;
  // The word is listed in lower case and "BadWord" is refused below, so the comparison ignores
  // case.
  def.names.forbiddenWords = {"badword"};
  auto s = Serve(def);
  TestPlayer a = s->SignIn("a");
  std::string stored = s->Name(a, "Pilot");
  // Five letters, the '#' and four digits make 10; the digits therefore start at index 6.
  ASSERT_EQ(stored.size(), 10u);
  EXPECT_EQ(stored.substr(0, 6), "Pilot#");
  EXPECT_TRUE(std::all_of(stored.begin() + 6, stored.end(), ::isdigit)) << stored;
  EXPECT_EQ(s->Name(a, "Pilot"), stored) << "the same name keeps its suffix";

  const std::string odd = "a\\`[]^_9";  // the ASCII range A-z holds these
  std::string oddStored = s->Name(a, odd);
  EXPECT_EQ(oddStored.substr(0, odd.size()), odd);
  EXPECT_EQ(s->Call("GET", "/v1/me", "", a.access).body["name"], oddStored);

  struct Case {
    std::string name, code;
  };
  // The length given for the name with a NUL is needed, as the constructor from a plain literal
  // would stop at the NUL and send "nul". The literal before "evil" is split because 'e' is a hex
  // digit and would be read as part of the \x8F escape.
  for (const Case& c : std::vector<Case>{{"O'Brien", "invalid_name"},
                                         {"say\"hi\"", "invalid_name"},
                                         {"x');DROP", "invalid_name"},
                                         {"a;--", "invalid_name"},
                                         {"tab\there", "invalid_name"},
                                         {std::string("nul\0ok", 6), "invalid_name"},
                                         {"\xE2\x80\x8F" "evil", "invalid_name"},  // right-to-left mark
                                         {"\xF0\x9F\x98\x80smile", "invalid_name"},
                                         {"Zo\xC3\xABs", "invalid_name"},
                                         {"ab", "invalid_name"},
                                         {"BadWord", "name_forbidden"}}) {
    SCOPED_TRACE(c.name);
    Reply r = s->Call("PUT", "/v1/me/name", json{{"name", c.name}}.dump(), a.access);
    // A well-formed name that is on the forbidden list gets 403; a name that breaks the rules for
    // length or characters gets 400.
    EXPECT_EQ(r.status, c.code == "name_forbidden" ? 403 : 400);
    EXPECT_EQ(r.Code(), c.code);
  }
  EXPECT_EQ(s->Call("GET", "/v1/me", "", a.access).body["name"], oddStored);
  EXPECT_EQ(s->Name(a, "BadWordy").substr(0, 9), "BadWordy#") << "only the whole name is compared";
}

TEST_P(ServerApiTest, RanksAndPagesFollowScoreThenTimeThenPlayer) {
  auto s = Serve();
  // Five players: two tie on score at the same moment, one ties later, one lower, one higher.
  std::vector<TestPlayer> p;
  for (int i = 0; i < 5; ++i) p.push_back(s->SignIn("p" + std::to_string(i)));
  ASSERT_EQ(s->Score(p[0], 50).status, 200);
  ASSERT_EQ(s->Score(p[1], 50).status, 200);
  s->Advance(1);
  ASSERT_EQ(s->Score(p[2], 50).status, 200);
  ASSERT_EQ(s->Score(p[3], 10).status, 200);
  ASSERT_EQ(s->Score(p[4], 70).status, 200);
  ASSERT_EQ(s->Score(p[2], 20).status, 200) << "a lower score keeps the best and its time";

  // The first two scores tie on value and time, so the player id decides between them. The server
  // assigns the ids, so the test has to sort them to know which comes first.
  std::vector<std::string> firstTwo = {p[0].id, p[1].id};
  std::sort(firstTwo.begin(), firstTwo.end());
  // That is 70, the two early 50s, the 50 set a second later, then 10.
  const std::vector<std::string> order = {p[4].id, firstTwo[0], firstTwo[1], p[2].id, p[3].id};
  auto ids = [&](const std::string& query) {
    Reply r = s->Call("GET", Board() + query, "", p[0].access);
    std::vector<std::string> out;
    for (const auto& e : r.body["entries"]) out.push_back(e["player_id"]);
    return out;
  };
  EXPECT_EQ(ids(""), order);
  EXPECT_EQ(ids("?offset=1&limit=2"), (std::vector<std::string>{order[1], order[2]}));
  EXPECT_EQ(ids("?offset=4&limit=10"), (std::vector<std::string>{order[4]}));
  // An offset at the end or far past it gives an empty page, not an error.
  EXPECT_EQ(ids("?offset=5"), (std::vector<std::string>{}));
  EXPECT_EQ(ids("?offset=1000000000"), (std::vector<std::string>{}));
  EXPECT_EQ(ids("?limit=100000"), order) << "a large limit is capped, not refused";

  // The rank in an entry is its place on the whole board, not on the page, so offset 2 starts at
  // rank 2; total also counts the whole board.
  Reply page = s->Call("GET", Board() + "?offset=2&limit=2", "", p[0].access);
  EXPECT_EQ(page.body["entries"][0]["rank"], 2);
  EXPECT_EQ(page.body["entries"][1]["rank"], 3);
  EXPECT_EQ(page.body["total"], 5);
  for (int i = 0; i < 5; ++i) {
    Reply me = s->Call("GET", Board("me"), "", p[static_cast<std::size_t>(i)].access);
    // The index in order is the expected rank, since both count from 0. This ties the "me" route
    // to the same order as the list.
    auto at = std::find(order.begin(), order.end(), p[static_cast<std::size_t>(i)].id) - order.begin();
    EXPECT_EQ(me.body["rank"], at) << i;
  }
  // 60 falls between the 70 and the 50s, so the player moves from rank 4 to 1, and the reply to
  // the post already carries the new rank.
  Reply improved = s->Score(p[3], 60);
  EXPECT_EQ(improved.body["rank"], 1);
  EXPECT_EQ(improved.body["score"], 60.0);
}

TEST_P(ServerApiTest, ABurstPastTheRateLimitGets429AndLaterRequestsPass) {
  // Two requests a second with a burst of 4: four calls pass and the fifth is refused. The next
  // one is due in half a second, which Retry-After gives as a whole second.
  auto s = Serve({}, servertest::Limited({0, 0}, {2, 4}));
  TestPlayer a = s->SignIn("a"), b = s->SignIn("b");
  for (int i = 0; i < 4; ++i) ASSERT_EQ(s->Call("GET", "/v1/me", "", a.access).status, 200) << i;
  Reply limited = s->Call("GET", "/v1/me", "", a.access);
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.Code(), "rate_limited");
  EXPECT_EQ(limited.retryAfter, "1");
  EXPECT_EQ(s->Call("GET", "/v1/me", "", b.access).status, 200) << "another player has a bucket of its own";
  s->Advance(1);
  EXPECT_EQ(s->Call("GET", "/v1/me", "", a.access).status, 200);

  // Sign-in carries no token, so the limit per address applies. The empty bodies are refused with
  // 400 but still use up the burst of 2, which makes the third call a 429.
  auto byAddress = Serve({}, servertest::Limited({1, 2}, {0, 0}));
  EXPECT_EQ(byAddress->Call("POST", "/v1/auth/anonymous", "{}").status, 400);
  EXPECT_EQ(byAddress->Call("POST", "/v1/auth/anonymous", "{}").status, 400);
  Reply third = byAddress->Call("POST", "/v1/auth/anonymous", "{}");
  EXPECT_EQ(third.status, 429);
  EXPECT_EQ(third.retryAfter, "1");
  byAddress->Advance(1.5);
  EXPECT_EQ(byAddress->Call("POST", "/v1/auth/anonymous", "{}").status, 400);
}

TEST_P(ServerApiTest, UnknownLeaderboardsAreNotFoundWhenTheBoardsAreListed) {
  server::ServiceDef def;
  // Once boards are listed, others are not found. The other tests list none and can still post to
  // "endless".
  def.leaderboards = {"endless"};
  auto s = Serve(def);
  TestPlayer a = s->SignIn("a");
  EXPECT_EQ(s->Score(a, 1).status, 200);
  Reply other = s->Score(a, 1, "other");
  EXPECT_EQ(other.status, 404);
  EXPECT_EQ(other.Code(), "leaderboard_not_found");
}

// The lambda makes the store's name the suffix of the test name in place of an index. GoogleTest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Stores, ServerApiTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
