/*
 * Collects the time per iteration of each benchmark run and condenses the rounds into two tables
 * on standard output. ReportRuns splits a run's name and arguments into operation, side, size and
 * round, and files its time in seconds_ under those keys. PrintTable reads that map after the
 * runs: first a list of everything measured, then a Markdown comparison of the requested
 * operations. Keeping the round number is what lets two sides be compared within the same round.
 * Errors and progress go to standard error, so the tables stay clear of them.
 */
#include "bench/services/SummaryReporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace bench {
namespace {

std::string Time(double seconds) {
  char buf[64];
  if (seconds >= 1e-3) std::snprintf(buf, sizeof buf, "%.3g ms", seconds * 1e3);
  else std::snprintf(buf, sizeof buf, "%.3g µs", seconds * 1e6);
  return buf;
}

std::string Rate(double seconds) {
  char buf[64];
  // Operations per second for a single client, as the inverse of one operation's time: 0.0004 s
  // gives "2.5k/s".
  const double perSecond = 1 / seconds;
  if (perSecond >= 1000) std::snprintf(buf, sizeof buf, "%.3gk/s", perSecond / 1000);
  else std::snprintf(buf, sizeof buf, "%.3g/s", perSecond);
  return buf;
}

std::string Times(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2g×", x);
  return buf;
}

std::string Size(const std::string& size) {
  if (size.empty()) return "-";
  if (size == "10000") return "10k";
  if (size == "1000000") return "1M";
  return size;
}

// Board sizes in numeric order ("" first).
bool SizeBefore(const std::string& a, const std::string& b) {
  // For decimal numbers without leading zeros, fewer digits means smaller. Plain text order would
  // put "10" before "9".
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The q-quantile (0 to 1) of the values; 0 when there are none.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Picks a measured value by nearest rank, without interpolation. With 25 rounds the quartiles
  // and median are the sorted values at indices 6, 12 and 18; with 4 values the median index 1.5
  // rounds up to 2.
  return v[static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)))];
}

}  // namespace

bool SummaryReporter::ReportContext(const Context& context) {
  PrintBasicContext(&GetErrorStream(), context);
  // Returning false would stop the benchmarks from running.
  return true;
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) {
      // The failed run adds no time, so its round is absent from that side's figures.
      anyError_ = true;
      std::fprintf(stderr, "%s: ERROR: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
      continue;
    }
    // Skips aggregate rows such as means, which would count as extra rounds, and runs whose zero
    // iterations would make the division below meaningless.
    if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
    const std::string& name = run.run_name.function_name;
    const auto slash = name.find('/');
    // "Write/sqlite" becomes operation "Write" and side "sqlite".
    const std::string side = slash == std::string::npos ? "" : name.substr(slash + 1);
    // The arguments are "size/round" or "round".
    const std::string& args = run.run_name.args;
    // "10000/3" gives size "10000" and round 3, while a lone "3" gives an empty size and round 3.
    const auto last = args.rfind('/');
    const std::string size = last == std::string::npos ? "" : args.substr(0, last);
    const long round = std::atol(args.c_str() + (last == std::string::npos ? 0 : last + 1));
    // The accumulated time covers all iterations, so it is divided down to wall-clock seconds for
    // one. A second run with the same key and round would replace the first.
    seconds_[{name.substr(0, slash), side, size}][round] =
        run.real_accumulated_time / static_cast<double>(run.iterations);
  }
}

const SummaryReporter::Rounds* SummaryReporter::Find(const std::string& op, const std::string& side,
                                                     const std::string& size) const {
  auto it = seconds_.find({op, side, size});
  // Null stands for a side that has no timings, which the table prints as "-".
  return it == seconds_.end() || it->second.empty() ? nullptr : &it->second;
}

void SummaryReporter::PrintTable(const std::vector<std::pair<std::string, std::string>>& operations) const {
  std::printf("\n%-28s %6s %12s %12s %12s\n", "benchmark", "rounds", "median", "quartile 1", "quartile 3");
  // Lists every operation that has timings, also those the caller did not ask for in the
  // comparison below.
  for (const auto& [key, rounds] : seconds_) {
    const auto& [op, side, size] = key;
    std::vector<double> v;
    for (const auto& [_, s] : rounds) v.push_back(s);
    std::string name = op + '/' + side;
    if (!size.empty()) name.append("/").append(Size(size));
    std::printf("%-28s %6zu %12s %12s %12s\n", name.c_str(), v.size(), Time(Quantile(v, 0.5)).c_str(),
                Time(Quantile(v, 0.25)).c_str(), Time(Quantile(v, 0.75)).c_str());
  }
  auto cell = [](const Rounds* r) {
    if (!r) return std::string("-");
    std::vector<double> v;
    for (const auto& [_, s] : *r) v.push_back(s);
    // The rate shown is the inverse of the median time, not a median of separate rates.
    const double median = Quantile(v, 0.5);
    return Time(median) + " (" + Rate(median) + ")";
  };
  // Our rate over Redis's in each round both ran: the median and the middle half.
  auto ratio = [](const Rounds* ours, const Rounds* redis) {
    std::vector<double> v;
    if (ours && redis)
      for (const auto& [round, s] : *ours)
        if (auto it = redis->find(round); it != redis->end()) v.push_back(it->second / s);
    if (v.empty()) return std::string("-");
    return Times(Quantile(v, 0.5)) + " (" + Times(Quantile(v, 0.25)) + "–" + Times(Quantile(v, 0.75)) + ")";
  };
  std::printf("\n| operation | entries | SQLite | PostgreSQL | Redis | SQLite ÷ Redis | PostgreSQL ÷ Redis |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const auto& [op, label] : operations) {
    // The comparator must be passed in, because a default-constructed function pointer would be
    // null.
    std::set<std::string, decltype(&SizeBefore)> sizes(&SizeBefore);
    // Sizes come from the timings themselves, so an operation that never ran gets no row, and one
    // without a size gets a single row marked "-".
    for (const auto& [key, _] : seconds_)
      if (std::get<0>(key) == op) sizes.insert(std::get<2>(key));
    for (const std::string& size : sizes) {
      const Rounds *sqlite = Find(op, "sqlite", size), *postgres = Find(op, "postgres", size),
                   *redis = Find(op, "redis", size);
      std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", label.c_str(), Size(size).c_str(), cell(sqlite).c_str(),
                  cell(postgres).c_str(), cell(redis).c_str(), ratio(sqlite, redis).c_str(),
                  ratio(postgres, redis).c_str());
    }
  }
  std::printf(
      "\nTimes are medians over the rounds. Ratios are our rate over Redis's (above 1: we are faster),\n"
      "taken in each round and given as the median with the middle half of the rounds.\n");
}

}  // namespace bench
