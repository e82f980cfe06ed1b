#pragma once
// FontCache: text drawn with SDL2_ttf into textures, one texture per run of text, cached.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Texture;

/// Horizontal alignment of the lines inside a run.
enum class TextAlign { Left, Center, Right };

/// A rendered run of text: white glyphs with alpha (tint it with vertex colours).
struct TextRun {
  std::shared_ptr<const Texture> texture;  ///< null for empty text or when no font could be opened
  int width = 0, height = 0;               ///< pixels
};

/// Renders and caches runs of text. The font is DejaVu Sans (fonts-dejavu-core) unless
/// SetFontPath names another; bold uses DejaVu Sans Bold, or the given font made bold.
/// Runs are kept by (text, size, style, wrap width, alignment), least recently used dropped first.
class FontCache {
 public:
  /// Longest text rendered, bytes; longer text is cut.
  static constexpr std::size_t MAX_TEXT_BYTES = 16384;
  /// Pixel sizes are clamped to 1..MAX_PIXEL_SIZE.
  static constexpr int MAX_PIXEL_SIZE = 512;
  /// Runs kept in the cache.
  static constexpr std::size_t MAX_RUNS = 512;

  /// Uses this font file instead of the default (--font). Empty: back to the default.
  static void SetFontPath(const std::filesystem::path& path);
  /// The file used for a style.
  static std::filesystem::path FontPath(bool bold);
  /// True when the font file can be opened.
  static bool Available();

  /// The text rendered at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks).
  static TextRun Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
  /// Width and height of one line of text in pixels (no wrapping).
  static Vec2 Measure(std::string_view text, int pixelSize, bool bold);
  /// Distance between the baselines of two lines, pixels.
  static int LineHeight(int pixelSize, bool bold);

  /// Runs in the cache now.
  static std::size_t CachedRuns();
  /// Renders of runs that were not in the cache (a measure for tests).
  static std::size_t RenderCount();
  /// Drops every run and closes the fonts.
  static void Clear();
  /// Counts the Clears (and font changes): a run kept from an earlier count may be out of date.
  static std::uint64_t Generation();
};

}  // namespace engine
