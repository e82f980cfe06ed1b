/*
 * Converts colours to bytes, and saves the frame read back from the device by writing a temporary
 * PNG and renaming it into place.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <system_error>

namespace engine {

Color32 Color32::From(Color c) {
  // Adding 0.5 makes the truncating cast round: 0.5 becomes 127.5, then 128.
  auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

bool RenderDevice::SavePng(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "Cannot save screenshot " + path.string() + ": " + why;
    return false;
  };
  FrameImage img = ReadPixels();
  if (img.pixels.empty()) return fail("no frame to read");
  // The surface borrows the pixels without copying them, so img must outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32, img.width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return fail(SDL_GetError());
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int rc = IMG_SavePNG(s, tmp.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    return fail(IMG_GetError());
  }
  std::error_code ec;
  // The target path is touched only here, so a failed PNG write leaves an earlier screenshot
  // intact.
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    // Taken first because the remove below overwrites ec.
    std::string why = ec.message();
    std::filesystem::remove(tmp, ec);
    return fail(why);
  }
  return true;
}

}  // namespace engine
