#include "bench/services/SummaryReporter.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <unistd.h>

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
  const double perSecond = 1 / seconds;
  if (perSecond >= 1000) std::snprintf(buf, sizeof buf, "%.3gk/s", perSecond / 1000);
  else std::snprintf(buf, sizeof buf, "%.3g/s", perSecond);
  return buf;
}

std::string Size(const std::string& args) {
  if (args.empty()) return "-";
  if (args == "10000") return "10k";
  if (args == "1000000") return "1M";
  return args;
}

}  // namespace

SummaryReporter::SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) {
      anyError_ = true;
      continue;
    }
    if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
    const auto slash = run.run_name.function_name.find('/');
    const std::string op = run.run_name.function_name.substr(0, slash);
    const std::string side = slash == std::string::npos ? "" : run.run_name.function_name.substr(slash + 1);
    seconds_[{op, side, run.run_name.args}].push_back(run.real_accumulated_time /
                                                      static_cast<double>(run.iterations));
  }
  ConsoleReporter::ReportRuns(runs);
}

void SummaryReporter::PrintTable(const std::vector<std::pair<std::string, std::string>>& operations) const {
  // The median of the repetitions, if any.
  auto median = [&](const std::string& op, const std::string& side, const std::string& size) -> double {
    auto it = seconds_.find({op, side, size});
    if (it == seconds_.end()) return 0;
    std::vector<double> v = it->second;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  auto cell = [](double s) { return s > 0 ? Time(s) + " (" + Rate(s) + ")" : std::string("-"); };
  auto ratio = [](double ours, double redis) {
    if (ours <= 0 || redis <= 0) return std::string("-");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2g×", redis / ours);
    return std::string(buf);
  };
  std::printf("\n| operation | entries | SQLite | PostgreSQL | Redis | SQLite ÷ Redis | PostgreSQL ÷ Redis |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const auto& [op, label] : operations) {
    std::set<std::string> sizes;
    for (const auto& [key, _] : seconds_)
      if (std::get<0>(key) == op) sizes.insert(std::get<2>(key));
    std::vector<std::string> ordered(sizes.begin(), sizes.end());
    std::sort(ordered.begin(), ordered.end(),
              [](const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
    for (const std::string& size : ordered) {
      const double sqlite = median(op, "sqlite", size), postgres = median(op, "postgres", size),
                   redis = median(op, "redis", size);
      std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", label.c_str(), Size(size).c_str(), cell(sqlite).c_str(),
                  cell(postgres).c_str(), cell(redis).c_str(), ratio(sqlite, redis).c_str(),
                  ratio(postgres, redis).c_str());
    }
  }
  std::printf("\nRatios are our rate over Redis's: above 1 we are faster.\n");
}

}  // namespace bench
