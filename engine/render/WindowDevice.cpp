/*
 * Opens an SDL window with a renderer and passes drawing on to an SdlDrawing attached to that
 * renderer. Open first tries an OpenGL window with a multisampled frame, then a plain window with
 * an accelerated renderer, and last a software renderer. A stored preference carries the finding
 * that OpenGL runs on the processor from one start to the next, so the costly attempt is skipped.
 * Sizes and the fullscreen state are asked of SDL on every call, while the vsync and multisampling
 * states are kept in Impl.
 */
#include "engine/render/WindowDevice.h"

#include <string_view>

#include "engine/core/Prefs.h"
#include "engine/render/detail/SdlDrawing.h"

namespace engine {
namespace {

// Whether the current GL context draws on the processor (Mesa's llvmpipe and kin): there a
// multisampled frame costs about three times the CPU of a plain one, too much for smooth edges.
bool SoftwareRasteriser() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  // Looked up at run time through SDL, which needs a current GL context. Without the function or a
  // name the answer is false, so the device counts as hardware.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
  if (!name) return false;
  const std::string_view renderer(reinterpret_cast<const char*>(name));
  // Searched as substrings, since the renderer string usually carries more than the bare name,
  // such as versions.
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
    if (renderer.find(soft) != std::string_view::npos) return true;
  return false;
}

// Set once a multisampled window turned out to be drawn in software, so later starts open the plain
// window at once instead of paying for a second one; cleared when the plain one has a GPU again.
constexpr const char* SOFTWARE_GL_PREF = "softwareGL";

}  // namespace

struct WindowDevice::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlDrawing drawing;
  // Set only after the video subsystem started, so the destructor gives back just what was taken.
  bool videoStarted = false;
  bool vsync = false;
  bool multisampled = false;
};

WindowDevice::WindowDevice() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<WindowDevice> WindowDevice::Open(const WindowDef& def, std::string* error) {
  std::unique_ptr<WindowDevice> d(new WindowDevice());
  // The message is built before `d` is destroyed on return, so the clean-up cannot replace SDL's
  // error text first.
  auto fail = [&](const char* what) -> std::unique_ptr<WindowDevice> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("Cannot start the video system");
  d->impl_->videoStarted = true;
  // Without a display SDL falls back on drivers that show nothing; unless one was asked for, a
  // window there would run the game unseen.
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL_GetHint also sees the environment variable of the same name, so a driver chosen there
  // counts as asked for.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && !(asked && *asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    if (error) *error = "Cannot open the window: there is no display (neither DISPLAY nor WAYLAND_DISPLAY names one)";
    return nullptr;
  }
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (def.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Impl& w = *d->impl_;
  // Smooth shape edges: an OpenGL window with a multisampled frame, drawn by SDL's GL renderer,
  // where the device offers one in hardware; otherwise a plain window and whatever renderer there is.
  if (def.multisamples > 1 && Prefs::GetInt(SOFTWARE_GL_PREF) == 0) {
    // These attributes must be set before the window is created, because they take part in
    // choosing its pixel format.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, def.multisamples);
    w.window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                def.height, flags | SDL_WINDOW_OPENGL);
    // The attributes are global to SDL and would otherwise carry over to the plain window opened
    // below.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    if (w.window) {
      const Uint32 vsync = def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
      for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n && !w.renderer; ++i) {
        SDL_RendererInfo info;
        // Comparing six characters accepts both "opengl" and "opengles2".
        if (SDL_GetRenderDriverInfo(i, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") continue;
        w.renderer = SDL_CreateRenderer(w.window, i, SDL_RENDERER_ACCELERATED | vsync);
      }
      int buffers = 0;
      // Asks the context what it really got, as a request for samples may go unmet. This case
      // leaves the preference alone, so the next start tries again; only a software rasteriser is
      // remembered.
      if (w.renderer && (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) != 0 || buffers == 0)) {
        SDL_DestroyRenderer(w.renderer);
        w.renderer = nullptr;
      } else if (w.renderer && SoftwareRasteriser()) {
        Prefs::SetInt(SOFTWARE_GL_PREF, 1);
        SDL_DestroyRenderer(w.renderer);
        w.renderer = nullptr;
      }
      // The window goes along with its renderer, so that the fallback below starts from a new one
      // without the OpenGL and multisampling requests.
      if (!w.renderer) {
        SDL_DestroyWindow(w.window);
        w.window = nullptr;
      }
    }
    w.multisampled = w.renderer != nullptr;
  }
  if (!w.window)
    w.window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                def.height, flags);
  if (!w.window) return fail("Cannot open the window");
  const Uint32 rflags = SDL_RENDERER_ACCELERATED | (def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  // Skipped when the multisampled attempt left a renderer. Index -1 lets SDL pick the first driver
  // that supports the flags.
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, rflags);
  if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) return fail("Cannot create the window's renderer");
  SDL_RendererInfo info;
  const bool gotInfo = SDL_GetRendererInfo(w.renderer, &info) == 0;
  // Taken from what the renderer reports, as the request for vsync may not have been granted.
  w.vsync = gotInfo && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  // Only a plain OpenGL window can show that the GPU is back: another renderer has no GL context
  // to ask. Clearing the preference lets the next start try multisampling again.
  if (!w.multisampled && gotInfo && Prefs::GetInt(SOFTWARE_GL_PREF) != 0 &&
      std::string_view(info.name).substr(0, 6) == "opengl" && !SoftwareRasteriser())
    Prefs::DeleteKey(SOFTWARE_GL_PREF);
  d->impl_->drawing.Attach(d->impl_->renderer);
  return d;
}

// Undoes Open in reverse: the drawing lets go while its renderer still exists, and the renderer
// goes before its window. It also runs when Open fails halfway, hence the checks, and Release may
// then come without an Attach before it.
WindowDevice::~WindowDevice() {
  impl_->drawing.Release();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowDevice::Multisampled() const { return impl_->multisampled; }

int WindowDevice::Width() const {
  // The size stays 1 x 1 if SDL cannot tell it.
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
  // The stored state changes only on success, so Vsync keeps reporting the mode in effect after a
  // refusal.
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
  // Flag 0 returns to a window; the desktop mode keeps the screen's own resolution.
  SDL_SetWindowFullscreen(impl_->window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool WindowDevice::Fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

float WindowDevice::PixelScale() const {
  // Only the widths count, `h` just takes the unused heights. A window 1280 points wide with 2560
  // pixels of output gives 2.
  int pw = 1, ww = 1, h = 1;
  SDL_GetRendererOutputSize(impl_->renderer, &pw, &h);
  SDL_GetWindowSize(impl_->window, &ww, &h);
  return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

}  // namespace engine
