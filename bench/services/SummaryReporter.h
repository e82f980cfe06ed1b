#pragma once
// SummaryReporter: Google Benchmark's console output, and at the end a table of the services
// benchmark: each operation and board size per side in wall-clock time per operation (one client,
// one request at a time), and how our two stores' rates compare with Redis's.
// Benchmarks are named "Operation/side" with the board size as their argument.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace bench {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  /// Colours only on a terminal.
  SummaryReporter();
  void ReportRuns(const std::vector<Run>& runs) override;
  /// True when a benchmark stopped with an error (a failed check among them).
  bool AnyError() const { return anyError_; }
  /// Prints the table as Markdown, operations in the order given.
  void PrintTable(const std::vector<std::pair<std::string, std::string>>& operations) const;

 private:
  // (operation, side, size) -> seconds per operation of each repetition
  std::map<std::tuple<std::string, std::string, std::string>, std::vector<double>> seconds_;
  bool anyError_ = false;
};

}  // namespace bench
