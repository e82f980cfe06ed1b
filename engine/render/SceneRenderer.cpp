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
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/GeometryDraw.h"

namespace engine {

namespace {

struct Sorted {
  int order;
  float z;
  std::uint64_t serial;
  Renderer* renderer;
};
}  // namespace

void Overlay::Register(Overlay& o) { detail::Registry::Enlist(o); }
void Overlay::Unregister(Overlay& o) { detail::Registry::Delist(o); }
const std::vector<Overlay*>& Overlay::All() { return detail::Registry::Listed<Overlay>(); }

RenderStats SceneRenderer::Render(RenderDevice& device) {
  RenderStats stats;
  const int w = device.Width(), h = device.Height();
  Screen::SetSize(w, h);

  std::vector<Camera*> cameras = Camera::All();
  device.Clear(cameras.empty() ? NO_CAMERA_COLOR : cameras.front()->backgroundColor);
  DrawList list(device);

  std::vector<Sorted> order;
  if (!cameras.empty()) {
    order.reserve(Renderer::Visible().size());
    for (Renderer* r : Renderer::Visible()) order.push_back({r->sortingOrder, r->transform().Position().z, r->Serial(), r});
    std::sort(order.begin(), order.end(), [](const Sorted& a, const Sorted& b) {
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
    Affine2 view = cam->WorldToDevice(w, h);
    for (const Sorted& s : order) {
      s.renderer->Draw(list, view);
      ++stats.renderers;
    }
  }

  if (DebugDraw::Enabled()) {
    if (Camera* cam = Camera::Main()) {
      Affine2 view = cam->WorldToDevice(w, h);
      for (const auto& line : DebugDraw::Lines())
        DrawLine(list, view.Apply(line.from), view.Apply(line.to), 2.0f, Color32::From(line.color));
    }
  }

  std::vector<Overlay*> overlays = Overlay::All();
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](Overlay* a, Overlay* b) { return a->OverlayOrder() < b->OverlayOrder(); });
  for (Overlay* o : overlays) {
    o->DrawOverlay(list, w, h);
    ++stats.overlays;
  }
  list.Flush();
  stats.drawCalls = device.DrawCalls();
  return stats;
}

}  // namespace engine
