#pragma once
// Texture: an image in memory (32-bit ARGB, straight alpha) that any render device can draw.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A CPU-side picture. Devices upload it on first use and again after it changed (Version).
/// Pixels are 0xAARRGGBB, row 0 at the top.
class Texture {
 public:
  /// A transparent picture of w x h pixels (clamped to 1..MAX_SIZE).
  Texture(int width, int height);
  /// Largest width or height accepted, pixels.
  static constexpr int MAX_SIZE = 8192;

  /// Loads a PNG or another format SDL_image reads. Null with `error` set when it cannot.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& path, std::string* error = nullptr);
  /// A w x h picture filled with one colour.
  static std::shared_ptr<Texture> Solid(int width, int height, Color color);

  int Width() const { return width_; }    ///< pixels
  int Height() const { return height_; }  ///< pixels
  /// Unique id of this texture for the device caches.
  std::uint64_t Id() const { return id_; }
  /// Bumped by every change of the pixels.
  std::uint32_t Version() const { return version_; }

  /// The pixel at (x, y); no bounds check.
  std::uint32_t Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, std::uint32_t argb);  ///< ignored outside the picture
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }  ///< row by row
  /// Writable pixels; call Touch() after changing them.
  std::vector<std::uint32_t>& MutablePixels() { return pixels_; }
  void Touch() { ++version_; }  ///< marks the pixels changed

  /// Packs a colour as 0xAARRGGBB.
  static std::uint32_t Pack(Color c);
  static Color Unpack(std::uint32_t argb);  ///< the reverse of Pack

 private:
  int width_, height_;
  std::uint64_t id_;
  std::uint32_t version_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace engine
