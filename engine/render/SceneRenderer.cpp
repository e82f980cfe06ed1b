/*
 * Draws one frame: clears the device, sorts the visible renderers once, draws them through each
 * camera, then adds debug lines and overlays to the same draw list. DrawCamera goes through the
 * sorted renderers twice. The first pass runs front to back and records which opaque outlines lie
 * over each large renderer; the second runs back to front and draws, giving the list that record
 * so covered parts can be left out.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/detail/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/Coverage.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/GeometryDraw.h"

namespace engine {
namespace {

// Renderers whose box covers less of the screen than this are drawn whole: cutting them would
// cost more than the pixels it saves.
constexpr float CUT_SHARE = 0.02f;

// The screen rectangle `b` (world) covers under `view`, clipped to the device: its area, and
// whether it shows at all.
bool OnScreen(const Bounds& b, const Affine2& view, int w, int h, float& area) {
  if (b.Empty()) return false;
  Bounds d;
  // All four corners are mapped because a rotated view can put the extremes at any of them.
  for (Vec2 p : {b.min, Vec2{b.max.x, b.min.y}, b.max, Vec2{b.min.x, b.max.y}}) d.Encapsulate(view.Apply(p));
  const float x0 = std::max(d.min.x, 0.0f), x1 = std::min(d.max.x, float(w));
  const float y0 = std::max(d.min.y, 0.0f), y1 = std::min(d.max.y, float(h));
  // A box of zero width or height still counts as shown, with area 0, so flat drawing is not lost.
  if (x0 > x1 || y0 > y1) return false;
  area = (x1 - x0) * (y1 - y0);
  return true;
}

}  // namespace

void SceneRenderer::DrawCamera(DrawList& list, const Affine2& view, const std::vector<Sorted>& order,
                               RenderStats& stats) {
  const int w = list.Device().Width(), h = list.Device().Height();
  // At 1920 x 1080 this is about 41472 pixels.
  const float cutArea = CUT_SHARE * float(w) * float(h);
  // Front to back: what each large renderer has drawn over it by opaque ones later in the order.
  struct Entry {
    bool shown = false;
    // An index rather than a pointer, because covers may move its elements as it grows; -1 means
    // drawn whole.
    int hidden = -1;  ///< index into `covers`
  };
  std::vector<Entry> entries(order.size());
  std::vector<Coverage> covers;
  Coverage front(w);
  std::vector<Vec2> outline;
  Affine2 toWorld;
  // The test compares i and then decrements it, so the body sees size - 1 down to 0 and an empty
  // order is skipped.
  for (std::size_t i = order.size(); i-- > 0;) {
    Renderer& r = *order[i].renderer;
    r.Prepare();
    float area = 0;
    entries[i].shown = OnScreen(r.Bounds(), view, w, h, area);
    // Small renderers are still drawn, but they get no cover and add none to front.
    if (!entries[i].shown || area < cutArea) continue;
    if (!front.Empty()) {
      entries[i].hidden = static_cast<int>(covers.size());
      // Copied before this renderer's own outline is added, or it would hide itself.
      covers.push_back(front);
    }
    if (r.OpaqueOutline(outline, toWorld)) {
      const Affine2 m = view * toWorld;
      for (Vec2& p : outline) p = m.Apply(p);
      front.AddOutline(outline);
    }
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (!entries[i].shown) continue;
    // The pointer stays valid because covers no longer grows in this loop.
    list.SetHidden(entries[i].hidden >= 0 ? &covers[static_cast<std::size_t>(entries[i].hidden)] : nullptr);
    order[i].renderer->Draw(list, view);
    ++stats.renderers;
  }
  // covers ends with this function, so the list must not keep a pointer into it; later quads,
  // lines and overlays are also drawn uncut.
  list.SetHidden(nullptr);
}

void Overlay::Register(Overlay& o) { detail::Registry::Enlist(o); }
void Overlay::Unregister(Overlay& o) { detail::Registry::Delist(o); }
const std::vector<Overlay*>& Overlay::All() { return detail::Registry::Listed<Overlay>(); }

RenderStats SceneRenderer::Render(RenderDevice& device) {
  RenderStats stats;
  const int w = device.Width(), h = device.Height();
  Screen::SetSize(w, h);

  std::vector<Camera*> cameras = Camera::All();
  // The first camera's background fills the device whatever its clear mode. Later cameras paint
  // theirs as a quad, and only for SolidColor.
  device.Clear(cameras.empty() ? NO_CAMERA_COLOR : cameras.front()->backgroundColor);
  DrawList list(device);

  std::vector<SceneRenderer::Sorted> order;
  if (!cameras.empty()) {
    order.reserve(Renderer::Visible().size());
    for (Renderer* r : Renderer::Visible()) order.push_back({r->sortingOrder, r->transform().Position().z, r->Serial(), r});
    // Exchanging a.z and b.z between the two tuples makes z descend while the other keys ascend.
    // Serials differ, so no two entries tie.
    std::sort(order.begin(), order.end(), [](const SceneRenderer::Sorted& a, const SceneRenderer::Sorted& b) {
      // Farther (larger z) first within an order, then creation order.
      return std::tie(a.order, b.z, a.serial) < std::tie(b.order, a.z, b.serial);
    });
  }
  bool first = true;
  for (Camera* cam : cameras) {
    if (!first && cam->clear == CameraClear::SolidColor)
      DrawQuad(list, {0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}, Color32::From(cam->backgroundColor));
    first = false;
    ++stats.cameras;
    DrawCamera(list, cam->WorldToDevice(w, h), order, stats);
  }

  if (DebugDraw::Enabled()) {
    // Debug lines are drawn once, through the main camera only, over every camera's picture.
    if (Camera* cam = Camera::Main()) {
      Affine2 view = cam->WorldToDevice(w, h);
      for (const auto& line : DebugDraw::Lines())
        DrawLine(list, view.Apply(line.from), view.Apply(line.to), 2.0f, Color32::From(line.color));
    }
  }

  std::vector<Overlay*> overlays = Overlay::All();
  // The stable sort keeps registration order among overlays of equal OverlayOrder.
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](Overlay* a, Overlay* b) { return a->OverlayOrder() < b->OverlayOrder(); });
  for (Overlay* o : overlays) {
    o->DrawOverlay(list, w, h);
    ++stats.overlays;
  }
  // Has to come before DrawCalls is read, so that triangles still waiting in the batch are drawn
  // and counted.
  list.Flush();
  stats.drawCalls = device.DrawCalls();
  return stats;
}

}  // namespace engine
