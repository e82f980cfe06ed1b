// ragwing-load: a load run against a ragwing-server. Each of N clients signs in as a player of its
// own, names itself, then writes ever higher scores and reads its entry and a page until the time
// is up, waiting out any 429's Retry-After. At the end every client reads its entry back: a score
// answered 200 that is not there is a lost write. Prints the counts; fails on any error other
// than 429 and on any lost write. Only loopback addresses are accepted.
//   ragwing-load --url http://127.0.0.1:8080 --clients 50 --seconds 120
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Counts {
  std::mutex mutex;
  std::map<int, long> byStatus;  // 0: no answer
  long lost = 0;
  void Add(int status) {
    std::lock_guard lock(mutex);
    ++byStatus[status];
  }
};

struct Answer {
  int status = 0;
  json body;
  int retryAfter = 0;
};

Answer Send(httplib::Client& c, const std::string& method, const std::string& path, const std::string& body,
            const std::string& token, Counts& counts) {
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Result r = method == "GET"    ? c.Get(path.c_str(), headers)
                      : method == "PUT"  ? c.Put(path.c_str(), headers, body, "application/json")
                                         : c.Post(path.c_str(), headers, body, "application/json");
  Answer a;
  if (r) {
    a.status = r->status;
    a.body = json::parse(r->body, nullptr, false);
    if (r->has_header("Retry-After")) a.retryAfter = std::atoi(r->get_header_value("Retry-After").c_str());
  }
  counts.Add(a.status);
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"ragwing-load: a bounded load run against a ragwing-server on this machine"};
  std::string url = "http://127.0.0.1:8080", board = "endless";
  int clients = 50;
  double seconds = 120;
  app.add_option("--url", url, "the server (loopback only)");
  app.add_option("--clients", clients, "clients at once (default 50)")->check(CLI::Range(1, 500));
  app.add_option("--seconds", seconds, "length of the run (default 120)")->check(CLI::Range(1.0, 800.0));  // within a token's life
  app.add_option("--leaderboard", board, "leaderboard id (default endless)");
  CLI11_PARSE(app, argc, argv);
  if (url.rfind("http://127.", 0) != 0 && url.rfind("http://localhost", 0) != 0 && url.rfind("http://[::1]", 0) != 0) {
    std::fprintf(stderr, "ragwing-load: only loopback servers (http://127.x.x.x, localhost, [::1])\n");
    return 2;
  }
  const std::string scores = "/v1/leaderboards/" + board + "/scores", me = "/v1/leaderboards/" + board + "/me";
  Counts counts;
  std::atomic<long> writes{0};
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const long long runId = std::chrono::system_clock::now().time_since_epoch().count() % 1000000000;

  std::vector<std::thread> threads;
  for (int i = 0; i < clients; ++i)
    threads.emplace_back([&, i] {
      httplib::Client c(url);
      c.set_read_timeout(30);
      const std::string install = "load-" + std::to_string(runId) + "-" + std::to_string(i) + "-000000";
      Answer in = Send(c, "POST", "/v1/auth/anonymous",
                       json{{"install_id", install}, {"secret", install + "-secret-0123456789abcdef"}}.dump(), "",
                       counts);
      if (in.status != 200) return;
      const std::string token = in.body["access_token"];
      Send(c, "PUT", "/v1/me/name", json{{"name", "Load" + std::to_string(i)}}.dump(), token, counts);
      double answered = -1, next = 1;
      auto wait = [&](const Answer& a) {
        if (a.status == 429) std::this_thread::sleep_for(std::chrono::seconds(std::max(1, a.retryAfter)));
      };
      for (int step = 0; Clock::now() < end; ++step) {
        if (step % 3 == 0) {
          Answer w = Send(c, "POST", scores, json{{"score", next}}.dump(), token, counts);
          if (w.status == 200) {
            answered = next;
            ++writes;
          }
          next += 1;
          wait(w);
        } else {
          wait(Send(c, "GET", step % 3 == 1 ? me : scores + "?offset=0&limit=10", "", token, counts));
        }
      }
      // Read back, past any rate limit.
      for (int attempt = 0; attempt < 10 && answered >= 0; ++attempt) {
        Answer back = Send(c, "GET", me, "", token, counts);
        if (back.status == 429) {
          wait(back);
          continue;
        }
        if (back.status != 200 || back.body["score"].get<double>() < answered) {
          std::lock_guard lock(counts.mutex);
          ++counts.lost;
        }
        break;
      }
    });
  for (auto& t : threads) t.join();

  long total = 0, errors = 0;
  std::printf("clients %d, seconds %.0f, score writes answered 200: %ld\n", clients, seconds, writes.load());
  for (const auto& [status, n] : counts.byStatus) {
    std::printf("  status %s: %ld\n", status == 0 ? "no answer" : std::to_string(status).c_str(), n);
    total += n;
    if (status != 200 && status != 429) errors += n;
  }
  std::printf("requests %ld, errors other than 429: %ld, lost writes: %ld\n", total, errors, counts.lost);
  return errors == 0 && counts.lost == 0 ? 0 : 1;
}
