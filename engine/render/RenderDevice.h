#pragma once
// RenderDevice: where frames are drawn. The window device and the offscreen device draw the same
// triangles the same way (both are SDL renderers), so a screenshot shows what the window shows.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

/// A colour as four bytes.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 From(Color c);  ///< channels clamped to 0..1 and rounded
  constexpr bool operator==(const Color32&) const = default;
};

/// One vertex as the device takes it: position in device pixels (origin top left, y down),
/// colour, texture coordinates 0..1. Laid out like SDL_Vertex so batches go to SDL uncopied.
struct DeviceVertex {
  float x = 0, y = 0;  ///< device pixels
  Color32 color;       ///< multiplies the texture
  float u = 0, v = 0;  ///< texture coordinates
};

/// How drawn pixels combine with what is there.
enum class Blend {
  Alpha,   ///< mixed by the source's alpha (straight alpha)
  Opaque,  ///< written as they are; only for drawing whose every colour and texel is opaque
};

/// The pixels of a drawn frame: 0xAARRGGBB, row 0 at the top.
struct FrameImage {
  int width = 0, height = 0;          ///< pixels; 0 when nothing could be read
  std::vector<std::uint32_t> pixels;  ///< width * height, row by row
  /// The pixel at column x of row y (no bounds check).
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// A surface to draw frames on.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  /// Drawable width in pixels (the window's drawable size may change every frame).
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// Fills the whole surface with a colour.
  virtual void Clear(Color color) = 0;
  /// Draws indexed triangles. `texture` may be null (vertex colours only); a texture is uploaded
  /// on first use and again when its Version changes. Indices must be < vertices.size().
  virtual void DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices,
                             std::span<const int> indices, Blend blend) = 0;
  /// Shows the frame (window); nothing offscreen.
  virtual void Present() = 0;
  /// The pixels drawn so far in this frame.
  virtual FrameImage ReadPixels() = 0;
  /// Draw calls since the last Clear (a batching measure).
  virtual int DrawCalls() const = 0;

  /// Writes the drawn frame as a PNG, atomically (temporary file, then rename). False with
  /// `error` set when it cannot.
  bool SavePng(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace engine
