#pragma once
// SummaryReporter: collects the services benchmark's runs and prints them once all have run, as
// the spread of each benchmark's repetitions and as a Markdown table of the medians in wall-clock
// time per operation (one client, one request at a time), with how our two stores' rates compare
// with Redis's. Failed runs are printed as they come. Benchmarks are named "Operation/side", with
// the board size as their argument. (--benchmark_out still writes every run to a file.)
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
  /// The q-quantile (0 to 1) of a benchmark's seconds per operation over its repetitions; 0 when none ran.
  double Quantile(const Key& key, double q) const;

  std::map<Key, std::vector<double>> seconds_;  // seconds per operation of each repetition
  bool anyError_ = false;
};

}  // namespace bench
