/*
 * Owns an SDL surface and the software renderer that draws into it, and passes drawing calls on to
 * the SdlDrawing attached to that renderer. Construction goes surface, renderer, attach, and the
 * destructor undoes these steps in reverse.
 */
#include "engine/render/OffscreenDevice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/detail/SdlDrawing.h"

namespace engine {

struct OffscreenDevice::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlDrawing drawing;
  int width = 0, height = 0;
};

OffscreenDevice::OffscreenDevice(int width, int height) : impl_(std::make_unique<Impl>()) {
  impl_->width = std::clamp(width, 1, 8192);
  impl_->height = std::clamp(height, 1, 8192);
  // No alpha channel, like a window: a frame is opaque, and so are its screenshots.
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, impl_->width, impl_->height, 32, SDL_PIXELFORMAT_RGB888);
  if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  // Covers both failures, since without a surface the renderer stays null. The object still exists
  // afterwards with its clamped size, but drawing is never attached.
  if (!impl_->renderer) {
    Log::Error(std::string("Cannot create the offscreen renderer: ") + SDL_GetError());
    return;
  }
  impl_->drawing.Attach(impl_->renderer);
}

OffscreenDevice::~OffscreenDevice() {
  // The order matters: drawing lets go of the renderer before it is destroyed, and the surface
  // goes last because the renderer draws into its pixels.
  impl_->drawing.Release();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

bool OffscreenDevice::Ok() const { return impl_->renderer != nullptr; }
int OffscreenDevice::Width() const { return impl_->width; }
int OffscreenDevice::Height() const { return impl_->height; }
void OffscreenDevice::Clear(Color color) { impl_->drawing.Clear(color); }
void OffscreenDevice::DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices,
                                    std::span<const int> indices, Blend blend) {
  impl_->drawing.DrawTriangles(texture, vertices, indices, blend);
}
FrameImage OffscreenDevice::ReadPixels() { return impl_->drawing.ReadPixels(impl_->width, impl_->height); }
int OffscreenDevice::DrawCalls() const { return impl_->drawing.DrawCalls(); }

}  // namespace engine
