#include "engine/render/WindowDevice.h"

#include "engine/render/detail/SdlDrawing.h"

namespace engine {

struct WindowDevice::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlDrawing drawing;
  bool videoStarted = false;
  bool vsync = false;
};

WindowDevice::WindowDevice() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<WindowDevice> WindowDevice::Open(const WindowDef& def, std::string* error) {
  std::unique_ptr<WindowDevice> d(new WindowDevice());
  auto fail = [&](const char* what) -> std::unique_ptr<WindowDevice> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("Cannot start the video system");
  d->impl_->videoStarted = true;
  // Without a display SDL falls back on drivers that show nothing; unless one was asked for, a
  // window there would run the game unseen.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && !(asked && *asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    if (error) *error = "Cannot open the window: there is no display (neither DISPLAY nor WAYLAND_DISPLAY names one)";
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (def.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  d->impl_->window =
      SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
  if (!d->impl_->window) return fail("Cannot open the window");
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  d->impl_->renderer = SDL_CreateRenderer(d->impl_->window, -1, rflags);
  if (!d->impl_->renderer) d->impl_->renderer = SDL_CreateRenderer(d->impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!d->impl_->renderer) return fail("Cannot create the window's renderer");
  SDL_RendererInfo info;
  d->impl_->vsync = SDL_GetRendererInfo(d->impl_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  d->impl_->drawing.Attach(d->impl_->renderer);
  return d;
}

WindowDevice::~WindowDevice() {
  impl_->drawing.Release();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowDevice::Width() const {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}

int WindowDevice::Height() const {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}

void WindowDevice::Clear(Color color) { impl_->drawing.Clear(color); }
void WindowDevice::DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices,
                                 std::span<const int> indices, Blend blend) {
  impl_->drawing.DrawTriangles(texture, vertices, indices, blend);
}
void WindowDevice::Present() { SDL_RenderPresent(impl_->renderer); }
FrameImage WindowDevice::ReadPixels() { return impl_->drawing.ReadPixels(Width(), Height()); }
int WindowDevice::DrawCalls() const { return impl_->drawing.DrawCalls(); }

bool WindowDevice::SetVsync(bool on) {
  if (SDL_RenderSetVSync(impl_->renderer, on ? 1 : 0) != 0) return false;
  impl_->vsync = on;
  return true;
}

bool WindowDevice::Vsync() const { return impl_->vsync; }

std::string WindowDevice::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(impl_->renderer, &info) == 0 && info.name ? info.name : "";
}

void WindowDevice::ToggleFullscreen() {
  SDL_SetWindowFullscreen(impl_->window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool WindowDevice::Fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

float WindowDevice::PixelScale() const {
  int pw = 1, ww = 1, h = 1;
  SDL_GetRendererOutputSize(impl_->renderer, &pw, &h);
  SDL_GetWindowSize(impl_->window, &ww, &h);
  return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

}  // namespace engine
