#include "bench/services/SummaryReporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Board sizes in numeric order ("" first).
bool SizeBefore(const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

}  // namespace

bool SummaryReporter::ReportContext(const Context& context) {
  PrintBasicContext(&GetErrorStream(), context);
  return true;
}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) {
      anyError_ = true;
      std::fprintf(stderr, "%s: ERROR: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
      continue;
    }
    if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
    const std::string& name = run.run_name.function_name;
    const auto slash = name.find('/');
    const std::string side = slash == std::string::npos ? "" : name.substr(slash + 1);
    seconds_[{name.substr(0, slash), side, run.run_name.args}].push_back(run.real_accumulated_time /
                                                                        static_cast<double>(run.iterations));
  }
}

double SummaryReporter::Quantile(const Key& key, double q) const {
  auto it = seconds_.find(key);
  if (it == seconds_.end() || it->second.empty()) return 0;
  std::vector<double> v = it->second;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)))];
}

void SummaryReporter::PrintTable(const std::vector<std::pair<std::string, std::string>>& operations) const {
  std::printf("\n%-28s %5s %12s %12s %12s\n", "benchmark", "runs", "median", "quartile 1", "quartile 3");
  for (const auto& [key, runs] : seconds_) {
    const auto& [op, side, size] = key;
    std::string name = op + '/' + side;
    if (!size.empty()) name.append("/").append(Size(size));
    std::printf("%-28s %5zu %12s %12s %12s\n", name.c_str(),
                runs.size(), Time(Quantile(key, 0.5)).c_str(), Time(Quantile(key, 0.25)).c_str(),
                Time(Quantile(key, 0.75)).c_str());
  }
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
    std::set<std::string, decltype(&SizeBefore)> sizes(&SizeBefore);
    for (const auto& [key, _] : seconds_)
      if (std::get<0>(key) == op) sizes.insert(std::get<2>(key));
    for (const std::string& size : sizes) {
      const double sqlite = Quantile({op, "sqlite", size}, 0.5), postgres = Quantile({op, "postgres", size}, 0.5),
                   redis = Quantile({op, "redis", size}, 0.5);
      std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", label.c_str(), Size(size).c_str(), cell(sqlite).c_str(),
                  cell(postgres).c_str(), cell(redis).c_str(), ratio(sqlite, redis).c_str(),
                  ratio(postgres, redis).c_str());
    }
  }
  std::printf("\nMedians of the repetitions. Ratios are our rate over Redis's: above 1 we are faster.\n");
}

}  // namespace bench
