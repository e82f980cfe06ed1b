#pragma once
// TextLabel: text on a canvas, aligned in its rectangle, optionally wrapped.
#include <cstdint>
#include <string>

#include "engine/render/FontCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// Text drawn with the game's font. Text that does not fit overflows its rectangle (it is not
/// cut); with wrapping on, lines break at the rectangle's width.
class TextLabel : public Graphic {
 public:
  /// Labels let pointers through unless told otherwise.
  TextLabel() { raycastTarget = false; }

  const std::string& Text() const { return text_; }             ///< UTF-8
  void SetText(std::string text) { text_ = std::move(text); }  ///< shown from the next frame
  /// Size of the font, canvas units (the height of a line is a little more).
  float FontSize() const { return fontSize_; }
  /// Sets the size; kept within 1..500.
  void SetFontSize(float size);
  TextAnchor alignment = TextAnchor::UpperLeft;  ///< where the text sits
  bool wrap = true;                              ///< break lines at the rectangle's width
  bool bold = false;                             ///< the bold face

  /// Width and height of one line of `text` in canvas units at this label's size.
  Vec2 Measure(const std::string& text) const;
  /// Horizontal offset of the caret before byte `index` of the text, from the left of the
  /// first line in canvas units (single-line text).
  float CaretOffset(std::size_t index) const;
  /// Where the first line starts inside the rectangle (left edge, top), label space.
  Vec2 TextOrigin() const;

  void DrawUI(DrawList& list, const Affine2& localToDevice, float alpha) override;

 private:
  /// The run for these settings: the one drawn last unless one of them changed.
  const TextRun& Run(int pixels, int wrapPixels, TextAlign align);

  std::string text_;
  float fontSize_ = 32;
  // The run drawn last and what it was rendered from.
  TextRun run_;
  std::string runText_;
  int runPixels_ = 0, runWrap_ = 0;
  bool runBold_ = false;
  TextAlign runAlign_ = TextAlign::Left;
  std::uint64_t runGeneration_ = ~0ull;
};

}  // namespace engine
