/*
 * Keeps one frame's debug lines in a process-wide list that is emptied lazily: the first recorded
 * line or read under a new frame number drops the older ones.
 */
#include "engine/render/DebugDraw.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
struct State {
  bool enabled = false;
  std::uint64_t frame = 0;
  std::vector<DebugDraw::LineRecord> lines;
};
State& S() {
  static State s;
  return s;
}
void Roll() {
  auto& s = S();
  std::uint64_t f = Time::FrameCount();
  if (f != s.frame) {
    s.lines.clear();
    s.frame = f;
  }
}
}  // namespace

void DebugDraw::Line(Vec3 from, Vec3 to, Color color) {
  auto& s = S();
  if (!s.enabled) return;
  // Must precede the size test, or the previous frame's lines would count against MAX_LINES.
  Roll();
  if (s.lines.size() < MAX_LINES) s.lines.push_back({from.xy(), to.xy(), color});
}

void DebugDraw::SetEnabled(bool enabled) {
  S().enabled = enabled;
  if (!enabled) S().lines.clear();
}

bool DebugDraw::Enabled() { return S().enabled; }

const std::vector<DebugDraw::LineRecord>& DebugDraw::Lines() {
  Roll();
  return S().lines;
}

void DebugDraw::Clear() { S().lines.clear(); }

}  // namespace engine
