/*
 * Renders text to textures with SDL_ttf and keeps both the finished runs and the open font handles
 * in one process-wide state. Render cuts and clamps its input, looks for a cached run, and only on
 * a miss opens a font, draws, copies the pixels and evicts old runs. Measuring uses the same font
 * handles but caches no results. Changing the font path or calling Clear empties both caches.
 */
#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::size_t MAX_OPEN_FONTS = 48;
constexpr std::size_t MAX_CACHED_PIXELS = 16u * 1024 * 1024;  // 64 MiB of ARGB

// Holds the request after cutting and clamping. The font path is not part of it, so cached runs
// must be dropped when the path changes.
struct RunKey {
  std::string text;
  int size;
  bool bold;
  int wrap;
  TextAlign align;
  bool operator==(const RunKey&) const = default;
};
struct RunKeyHash {
  std::size_t operator()(const RunKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= std::hash<long long>{}((static_cast<long long>(k.size) << 34) ^ (static_cast<long long>(k.wrap) << 4) ^
                                (k.bold ? 2 : 0) ^ static_cast<long long>(k.align)) +
         0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
  }
};

// The index stores iterators into lru, so the two must gain and lose entries together, with
// cachedPixels kept equal to the summed area of the listed runs.
struct State {
  bool ttfStarted = false;
  std::filesystem::path overridePath;
  std::map<std::tuple<std::string, int>, TTF_Font*> fonts;  // (path, size)
  std::list<std::pair<RunKey, TextRun>> lru;                // front = most recent
  std::unordered_map<RunKey, std::list<std::pair<RunKey, TextRun>>::iterator, RunKeyHash> index;
  std::size_t cachedPixels = 0;
  std::size_t renders = 0;
  std::uint64_t generation = 0;
  std::map<std::string, bool> reported;  // font paths whose failure was logged
  // Fonts must be closed before the library shuts down.
  ~State() {
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    if (ttfStarted) TTF_Quit();
  }
};

State& S() {
  static State s;
  return s;
}

bool StartTtf() {
  auto& s = S();
  // Only success is remembered; after a failed start the next request tries again.
  if (s.ttfStarted) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
    return false;
  }
  s.ttfStarted = true;
  return true;
}

bool FileExists(const std::filesystem::path& p) {
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
  return std::filesystem::is_regular_file(p, ec);
}

// The file for a style and whether bold must be made by the renderer.
std::filesystem::path Resolve(bool bold, bool& synthesizeBold) {
  auto& s = S();
  synthesizeBold = false;
  // One override file serves both styles, so bold has to be synthesized from it.
  if (!s.overridePath.empty()) {
    synthesizeBold = bold;
    return s.overridePath;
  }
  std::filesystem::path shipped = Resources::AssetsFolder() / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  if (FileExists(shipped)) return shipped;
  if (bold && FileExists(DEJAVU_BOLD)) return DEJAVU_BOLD;
  synthesizeBold = bold;
  // Returned without an existence check; if it is absent, OpenFont fails and logs it.
  return DEJAVU;
}

TTF_Font* OpenFont(int size, bool bold) {
  if (!StartTtf()) return nullptr;
  auto& s = S();
  bool synth = false;
  std::filesystem::path path = Resolve(bold, synth);
  // The style is set on the handle, so the suffix keeps a synthesized bold handle apart from the
  // regular one for the same file and size.
  std::string key = path.string() + (synth ? "#b" : "");
  auto it = s.fonts.find({key, size});
  if (it != s.fonts.end()) return it->second;
  // A full table is closed as a whole, which invalidates every handle returned before. Callers
  // therefore use a handle at once and don't keep it across another OpenFont.
  if (s.fonts.size() >= MAX_OPEN_FONTS) {
    for (auto& [k, f] : s.fonts) TTF_CloseFont(f);
    s.fonts.clear();
  }
  TTF_Font* f = TTF_OpenFont(path.string().c_str(), size);
  if (!f) {
    // Logged once per path until Clear, since a missing font would otherwise log on each request.
    if (!s.reported[path.string()]) {
      s.reported[path.string()] = true;
      Log::Error("Cannot open font " + path.string() + ": " + TTF_GetError());
    }
    return nullptr;
  }
  if (synth) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  s.fonts[{key, size}] = f;
  return f;
}

std::string_view Cut(std::string_view text) {
  if (text.size() <= FontCache::MAX_TEXT_BYTES) return text;
  // Here n indexes the first byte dropped. If a three-byte character starts one byte before the
  // limit, text[n] is a continuation byte, so n steps back once and the whole character goes.
  std::size_t n = FontCache::MAX_TEXT_BYTES;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // keep whole characters
  return text.substr(0, n);
}

int ClampSize(int px) { return std::clamp(px, 1, FontCache::MAX_PIXEL_SIZE); }

void Evict() {
  auto& s = S();
  // Either limit alone forces eviction, starting with the least recently used run.
  while (!s.lru.empty() && (s.lru.size() > FontCache::MAX_RUNS || s.cachedPixels > MAX_CACHED_PIXELS)) {
    auto& back = s.lru.back();
    s.cachedPixels -= static_cast<std::size_t>(back.second.width) * back.second.height;
    // The key is read from the list node, so the index entry must go before the node does.
    s.index.erase(back.first);
    s.lru.pop_back();
  }
}

}  // namespace

void FontCache::SetFontPath(const std::filesystem::path& path) {
  // Clearing comes first because the old runs' keys would still match under the new font.
  Clear();
  S().overridePath = path;
}

std::filesystem::path FontCache::FontPath(bool bold) {
  bool synth = false;
  return Resolve(bold, synth);
}

bool FontCache::Available() { return OpenFont(16, false) != nullptr; }

TextRun FontCache::Render(std::string_view textIn, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
  std::string_view text = Cut(textIn);
  if (text.empty()) return {};
  // Clamping before the key is built lets equivalent requests share an entry: sizes 0 and 1 both
  // become 1.
  pixelSize = ClampSize(pixelSize);
  wrapWidth = std::clamp(wrapWidth, 0, Texture::MAX_SIZE);
  auto& s = S();
  RunKey key{std::string(text), pixelSize, bold, wrapWidth, align};
  if (auto it = s.index.find(key); it != s.index.end()) {
    // Splicing moves the node to the front without invalidating the iterator held in the index.
    s.lru.splice(s.lru.begin(), s.lru, it->second);
    return it->second->second;
  }
  TTF_Font* font = OpenFont(pixelSize, bold);
  if (!font) return {};
  // Alignment is state on the shared handle, so it is set before each render, whatever the last
  // one used.
  TTF_SetFontWrappedAlign(font, align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, static_cast<Uint32>(wrapWidth));
  // Counts attempts, including those that yield no surface; cache hits never get here.
  ++s.renders;
  if (!surf) return {};  // nothing visible (only spaces, or characters the font lacks)
  SDL_Surface* argb = surf;
  if (surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (!argb) return {};
  }
  // Anything beyond the largest texture size is clipped at the right and bottom.
  int w = std::min(argb->w, Texture::MAX_SIZE), h = std::min(argb->h, Texture::MAX_SIZE);
  auto tex = std::make_shared<Texture>(w, h);
  SDL_LockSurface(argb);
  auto& px = tex->MutablePixels();
  // Copied row by row because the surface's pitch may be wider than w * 4 bytes.
  for (int y = 0; y < h; ++y)
    std::memcpy(&px[static_cast<std::size_t>(y) * w], static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch,
                static_cast<std::size_t>(w) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  tex->Touch();

  TextRun run{tex, w, h};
  s.lru.emplace_front(key, run);
  s.index[key] = s.lru.begin();
  s.cachedPixels += static_cast<std::size_t>(w) * h;
  // The new run counts towards the limits too; the local copy stays valid to return whatever is
  // evicted.
  Evict();
  return run;
}

Vec2 FontCache::Measure(std::string_view textIn, int pixelSize, bool bold) {
  std::string text(Cut(textIn));
  TTF_Font* font = OpenFont(ClampSize(pixelSize), bold);
  if (!font) return {};
  int w = 0, h = 0;
  // Empty text has no width but keeps the font's height.
  if (text.empty()) return {0, static_cast<float>(TTF_FontHeight(font))};
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

int FontCache::LineHeight(int pixelSize, bool bold) {
  TTF_Font* font = OpenFont(ClampSize(pixelSize), bold);
  // With no font, the clamped pixel size stands in, so the result is still at least 1.
  return font ? TTF_FontLineSkip(font) : ClampSize(pixelSize);
}

std::size_t FontCache::CachedRuns() { return S().lru.size(); }
std::size_t FontCache::RenderCount() { return S().renders; }

std::uint64_t FontCache::Generation() { return S().generation; }

void FontCache::Clear() {
  auto& s = S();
  // Advances on each Clear, so a changed value tells that earlier runs have left the cache.
  ++s.generation;
  s.lru.clear();
  s.index.clear();
  s.cachedPixels = 0;
  for (auto& [k, f] : s.fonts) TTF_CloseFont(f);
  s.fonts.clear();
  s.reported.clear();
}

}  // namespace engine
