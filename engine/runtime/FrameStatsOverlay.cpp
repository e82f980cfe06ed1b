/*
 * Sums what frames cost and shows the means as a line of text on a dark backing. Add collects
 * until the summed frame time reaches the refresh interval, rebuilds the text and starts again
 * from zero. DrawOverlay draws whatever text was built last, and collecting does not depend on the
 * overlay being shown.
 */
#include "engine/runtime/FrameStatsOverlay.h"

#include <climits>
#include <cstdio>

#include "engine/render/FontCache.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/GeometryDraw.h"

namespace engine {
namespace {

constexpr double REFRESH_SECONDS = 0.5;  // the figures are means over this long
constexpr int TEXT_PIXELS = 16;
constexpr float PAD = 6;

}  // namespace

FrameStatsOverlay::FrameStatsOverlay() { text_ = "fps -"; }

FrameStatsOverlay::~FrameStatsOverlay() { SetShown(false); }

void FrameStatsOverlay::SetShown(bool shown) {
  // Keeps registering and unregistering strictly paired; the destructor relies on this when the
  // overlay is already hidden.
  if (shown == shown_) return;
  shown_ = shown;
  if (shown)
    Overlay::Register(*this);
  else
    Overlay::Unregister(*this);
}

void FrameStatsOverlay::Add(const FrameStats& f) {
  sum_.frameSeconds += f.frameSeconds;
  sum_.physicsSeconds += f.physicsSeconds;
  sum_.drawSeconds += f.drawSeconds;
  // Assigned rather than summed: the count shown is the last frame's, not a mean.
  sum_.drawCalls = f.drawCalls;
  ++frames_;
  if (sum_.frameSeconds < REFRESH_SECONDS) return;
  const double n = frames_;
  char line[160];
  // With 30 frames in 0.5 s this gives 60 fps and 1000 * 0.5 / 30 = 16.7 ms.
  std::snprintf(line, sizeof line, "fps %.0f   frame %.1f ms   physics %.2f ms   draw %.2f ms   draw calls %d",
                n / sum_.frameSeconds, 1000 * sum_.frameSeconds / n, 1000 * sum_.physicsSeconds / n,
                1000 * sum_.drawSeconds / n, sum_.drawCalls);
  text_ = detail_.empty() ? std::string(line) : std::string(line) + "   " + detail_;
  sum_ = {};
  frames_ = 0;
}

int FrameStatsOverlay::OverlayOrder() const { return INT_MAX; }  // over everything

void FrameStatsOverlay::DrawOverlay(DrawList& list, int, int) {
  TextRun run = FontCache::Render(text_, TEXT_PIXELS, false, 0, TextAlign::Left);
  if (!run.texture) return;
  const float w = static_cast<float>(run.width), h = static_cast<float>(run.height);
  DrawQuad(list, {0, 0}, {w + 2 * PAD, 0}, {w + 2 * PAD, h + 2 * PAD}, {0, h + 2 * PAD}, {0, 0, 0, 170});
  list.Use(run.texture);
  // Read after DrawQuad, whose four vertices are already in the list.
  const int base = list.Base();
  const Color32 white{255, 255, 255, 255};
  list.Vertex({PAD, PAD}, white, {0, 0});
  list.Vertex({PAD + w, PAD}, white, {1, 0});
  list.Vertex({PAD + w, PAD + h}, white, {1, 1});
  list.Vertex({PAD, PAD + h}, white, {0, 1});
  list.Triangle(base, base + 1, base + 2);
  list.Triangle(base, base + 2, base + 3);
}

}  // namespace engine
