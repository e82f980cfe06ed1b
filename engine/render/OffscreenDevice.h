#pragma once
// OffscreenDevice: draws into a surface in memory with SDL's software renderer. Needs no display.
#include <memory>

#include "engine/render/RenderDevice.h"

namespace engine {

/// A render device without a window, for screenshots, tests and benchmarks.
class OffscreenDevice : public RenderDevice {
 public:
  /// A w x h surface (each clamped to 1..8192). Ok() tells whether SDL could make it.
  OffscreenDevice(int width, int height);
  ~OffscreenDevice() override;

  bool Ok() const;  ///< false when SDL could not make the surface (nothing is drawn then)
  int Width() const override;
  int Height() const override;
  void Clear(Color color) override;
  void DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices, std::span<const int> indices,
                     Blend blend) override;
  void Present() override {}
  FrameImage ReadPixels() override;
  int DrawCalls() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
