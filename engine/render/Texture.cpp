/*
 * Holds pixels in memory as 32-bit ARGB values, made blank, filled with one colour or decoded from
 * an image file through SDL_image. Each object takes its own id when it is constructed, and
 * SetPixel raises the version, so a device cache can tell textures apart and notice changes. Solid
 * and Load write the pixels directly, so a fresh texture starts at version 0.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, cut to 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// The buffer is sized from the clamped members, not the arguments, so 0 x 5 makes a 1 x 5 picture.
Texture::Texture(int width, int height)
    : width_(std::clamp(width, 1, MAX_SIZE)),
      height_(std::clamp(height, 1, MAX_SIZE)),
      id_(nextId++),
      pixels_(static_cast<std::size_t>(width_) * height_, 0u) {}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color) {
  auto t = std::make_shared<Texture>(width, height);
  std::fill(t->pixels_.begin(), t->pixels_.end(), Pack(color));
  return t;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<Texture> {
    if (error) *error = "Cannot load image " + path.string() + ": " + why;
    return nullptr;
  };
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return fail(IMG_GetError());
  // Checked before the texture is made: the constructor would clamp an oversized picture, and the
  // row copy below would then overrun its buffer.
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > MAX_SIZE || loaded->h > MAX_SIZE) {
    SDL_FreeSurface(loaded);
    return fail("size out of range");
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return fail(SDL_GetError());
  auto t = std::make_shared<Texture>(argb->w, argb->h);
  SDL_LockSurface(argb);
  // Copied row by row because the surface's pitch may be larger than its width times 4.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&t->pixels_[static_cast<std::size_t>(y) * t->width_],
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return t;
}

void Texture::SetPixel(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = argb;
  ++version_;
}

std::uint32_t Texture::Pack(Color c) {
  return (std::uint32_t(ToByte(c.a)) << 24) | (std::uint32_t(ToByte(c.r)) << 16) | (std::uint32_t(ToByte(c.g)) << 8) |
         std::uint32_t(ToByte(c.b));
}

Color Texture::Unpack(std::uint32_t p) {
  return Color::Bytes((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, (p >> 24) & 0xff);
}

}  // namespace engine
