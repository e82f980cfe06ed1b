#pragma once
// WindowDevice: a desktop (or phone) window with an SDL renderer: vsync, resizable, high-DPI.
#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

/// How to open the window.
struct WindowDef {
  std::string title;  ///< window caption (the app's name)
  int width = 1280;   ///< window points
  int height = 720;   ///< window points
  bool fullscreen = false;  ///< start in desktop fullscreen
  bool vsync = true;        ///< wait for the screen's refresh when presenting
  /// Samples per pixel of a multisampled frame (smooth shape edges) where the device offers one;
  /// 1 or less asks for none.
  int multisamples = 4;
};

/// The window the game is shown in. Its drawable size is read every frame, so resizing and
/// moving between screens of different density just work.
class WindowDevice : public RenderDevice {
 public:
  /// Opens the window; null with `error` set when there is no display or SDL refuses.
  static std::unique_ptr<WindowDevice> Open(const WindowDef& def, std::string* error = nullptr);
  ~WindowDevice() override;

  /// Whether the frame is multisampled (the device offered it).
  bool Multisampled() const;
  int Width() const override;
  int Height() const override;
  void Clear(Color color) override;
  void DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices, std::span<const int> indices,
                     Blend blend) override;
  void Present() override;
  FrameImage ReadPixels() override;
  int DrawCalls() const override;

  /// Waits (true) or not (false) for the screen's refresh when presenting; false when the
  /// renderer cannot change it.
  bool SetVsync(bool on);
  bool Vsync() const;  ///< whether presenting waits for the refresh now
  /// The name of the SDL renderer in use ("opengl", "software", ...).
  std::string RendererName() const;

  /// Switches between a window and desktop fullscreen.
  void ToggleFullscreen();
  bool Fullscreen() const;  ///< whether it is fullscreen now
  /// Drawable pixels per window point (2 on a typical high-DPI screen). Pointer positions the
  /// platform reports in points are multiplied by this to get screen pixels.
  float PixelScale() const;

 private:
  WindowDevice();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
