#pragma once
// SummaryReporter: collects the services benchmark's runs and prints them once all have run, as
// the spread of each benchmark over its rounds and as a Markdown table of the medians in
// wall-clock time per operation (one client, one request at a time), with how our two stores'
// rates compare with Redis's, taken round by round. Failed runs are printed as they come.
// Benchmarks are named "Operation/side" with the board size (if any) and the round as their
// arguments. (--benchmark_out still writes every run to a file.)
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace bench {

class SummaryReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  /// True when a benchmark stopped with an error (a failed check among them).
  bool AnyError() const { return anyError_; }
  /// Prints the spreads and the table; operations as (name, label), in the order given.
  void PrintTable(const std::vector<std::pair<std::string, std::string>>& operations) const;

 private:
  using Key = std::tuple<std::string, std::string, std::string>;  // operation, side, size
  using Rounds = std::map<long, double>;                          // seconds per operation by round

  const Rounds* Find(const std::string& op, const std::string& side, const std::string& size) const;

  std::map<Key, Rounds> seconds_;
  bool anyError_ = false;
};

}  // namespace bench
