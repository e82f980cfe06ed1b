/*
 * Draws triangle batches through an SDL renderer and keeps the SDL textures they need in a cache
 * keyed by texture id. Clear begins a frame: it advances the counter that ages the cache and
 * zeroes the draw-call count. DrawTriangles gets its texture from Upload, which creates or
 * refreshes it as needed, and tells SDL about blend modes only when they change. Without an
 * attached renderer, drawing does nothing and reading gives an empty image.
 */
#include "engine/render/detail/SdlDrawing.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

// DrawTriangles passes DeviceVertex arrays to SDL as SDL_Vertex without converting them, so size
// and field offsets must agree.
static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DeviceVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DeviceVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Both are counted in calls to Clear. A texture last used in frame 59 goes in the purge at frame
// 360, since 301 > 300; one last used in frame 60 stays until frame 420.
constexpr std::uint64_t KEEP_UNUSED_FRAMES = 300;
constexpr std::uint64_t PURGE_EVERY = 60;
}  // namespace

SdlDrawing::~SdlDrawing() { Release(); }

void SdlDrawing::Attach(SDL_Renderer* renderer) {
  // SDL textures belong to the renderer that made them, so the cache cannot carry over to another.
  Release();
  renderer_ = renderer;
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawBlend_ = Blend::Alpha;
}

void SdlDrawing::Release() {
  for (auto& [id, e] : textures_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  textures_.clear();
}

void SdlDrawing::Clear(Color c) {
  ++frame_;
  drawCalls_ = 0;
  if (frame_ % PURGE_EVERY == 0) Purge();
  if (!renderer_) return;
  Color32 b = Color32::From(c);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, b.r, b.g, b.b, b.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Must match the mode just set, or DrawTriangles would skip a change it needs.
  drawBlend_ = Blend::Alpha;
}

void SdlDrawing::Purge() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > KEEP_UNUSED_FRAMES) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SdlDrawing::Upload(const Texture& t) {
  auto [it, fresh] = textures_.try_emplace(t.Id());
  Entry& e = it->second;
  e.lastUsed = frame_;
  if (fresh) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.Width(), t.Height());
    if (!e.texture) {
      Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
      // Leaves no null entry behind, so the next draw with this texture tries again.
      textures_.erase(it);
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    e.version = t.Version() + 1;  // forces the first upload
  }
  if (e.version != t.Version()) {
    // The pitch is in bytes, four to a pixel.
    SDL_UpdateTexture(e.texture, nullptr, t.Pixels().data(), t.Width() * 4);
    e.version = t.Version();
  }
  return e.texture;
}

void SdlDrawing::DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices,
                               std::span<const int> indices, Blend blend) {
  if (!renderer_ || vertices.empty() || indices.empty()) return;
  SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
  if (texture && !tex) return;
  ++drawCalls_;
  const SDL_BlendMode mode = blend == Blend::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  // SDL keeps a blend mode per texture and another for untextured drawing, so each is remembered
  // separately.
  if (tex) {
    Entry& e = textures_[texture->Id()];
    if (e.blend != blend) SDL_SetTextureBlendMode(tex, mode);
    e.blend = blend;
  } else if (drawBlend_ != blend) {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    drawBlend_ = blend;
  }
  SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

FrameImage SdlDrawing::ReadPixels(int width, int height) {
  FrameImage img;
  if (!renderer_ || width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  // The cast comes before the multiplication so the product is not computed in int.
  img.pixels.assign(static_cast<std::size_t>(width) * height, 0u);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), width * 4) != 0) {
    Log::Error(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
    img = {};
  }
  return img;
}

}  // namespace engine
