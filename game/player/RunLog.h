#pragma once
// RunLog: the runs of this session, as the flight recorders ended them, for measuring play from
// outside the game (`ragwing --report` prints them as one line of JSON at exit).
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace game {

/// One run: from the scene's start to its end.
struct RunRecord {
  std::string scene;       ///< the scene played
  float distance = 0;      ///< along x from the take-off to the end, world units (metres)
  float peakHeight = 0;    ///< highest point over the take-off, world units
  float airTime = 0;       ///< seconds of game time from the take-off to the end; 0 without one
  std::string ending;      ///< how it ended: one of the endings named in RunLog
};

class RunLog : public engine::DataAsset {
 public:
  /// Endings a run can have.
  static constexpr const char* CRASH = "crash";          ///< a body part hit something
  static constexpr const char* BOUNDS = "bounds";        ///< it left the playing area
  static constexpr const char* FALL = "fall";            ///< it walked off an edge
  static constexpr const char* GOAL = "goal";            ///< it reached the level's goal
  static constexpr const char* QUIT = "quit";            ///< the game ended during it
  static constexpr const char* ABANDONED = "abandoned";  ///< another scene replaced it first

  using engine::DataAsset::DataAsset;

  /// The runs so far, in the order they ended.
  const std::vector<RunRecord>& Runs() const { return runs_; }
  void Add(RunRecord run) { runs_.push_back(std::move(run)); }
  void Clear() { runs_.clear(); }
  /// One line of JSON: {"runs":[{"scene":..,"distance":..,"peakHeight":..,"airTime":..,"ending":..}]},
  /// numbers rounded to hundredths.
  std::string ToJson() const;

 private:
  std::vector<RunRecord> runs_;
};

}  // namespace game
