#pragma once
// SdlDrawing: the drawing both render devices share (an SDL renderer plus its texture cache).
// Private to engine/render: it includes SDL.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>

#include "engine/render/RenderDevice.h"

namespace engine {

class Texture;

/// Draws on an SDL renderer it does not own. Uploaded textures are kept by id and dropped after
/// a while unused (a texture that is gone is never asked for again).
class SdlDrawing {
 public:
  SdlDrawing() = default;
  ~SdlDrawing();
  SdlDrawing(const SdlDrawing&) = delete;
  SdlDrawing& operator=(const SdlDrawing&) = delete;

  void Attach(SDL_Renderer* renderer);
  /// Frees the cached textures (before the renderer goes).
  void Release();
  void Clear(Color color);
  void DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices, std::span<const int> indices,
                     Blend blend);
  FrameImage ReadPixels(int width, int height);
  int DrawCalls() const { return drawCalls_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
    std::uint64_t lastUsed = 0;
    Blend blend = Blend::Alpha;  ///< the texture's blend mode as last set
  };
  SDL_Texture* Upload(const Texture& texture);
  void Purge();

  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<std::uint64_t, Entry> textures_;
  std::uint64_t frame_ = 0;
  int drawCalls_ = 0;
  Blend drawBlend_ = Blend::Alpha;  ///< the renderer's blend mode for untextured drawing
};

}  // namespace engine
