#include "game/player/RunLog.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace game {

namespace {
// Adding 0.0 turns a -0.0 into 0.0.
double Hundredths(float v) { return std::round(static_cast<double>(v) * 100) / 100 + 0.0; }
}  // namespace

std::string RunLog::ToJson() const {
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  for (const RunRecord& r : runs_)
    runs.push_back({{"scene", r.scene},
                    {"distance", Hundredths(r.distance)},
                    {"peakHeight", Hundredths(r.peakHeight)},
                    {"airTime", Hundredths(r.airTime)},
                    {"ending", r.ending}});
  nlohmann::ordered_json out;
  out["runs"] = std::move(runs);
  // Scene names are ours, but a bad byte must not stop the report.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
