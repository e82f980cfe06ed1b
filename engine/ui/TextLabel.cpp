/*
 * Draws a string as one textured quad. DrawUI takes the font size in device pixels from the
 * matrix, has Run render the text or reuse the last run, converts the run's size back to label
 * units, aligns it and transforms the corners. The measuring methods work in label units and don't
 * depend on the matrix.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/detail/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Relies on TextAnchor listing three columns for each row: MiddleRight is 5, so its column is 5 %
// 3 = 2 and its row 5 / 3 = 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Device pixels per label unit along x and y.
float ScaleOf(const Affine2& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

}  // namespace

// std::clamp would let NaN through, so a size that is not finite becomes the default 32.
void TextLabel::SetFontSize(float size) { fontSize_ = std::isfinite(size) ? std::clamp(size, 1.0f, 500.0f) : 32.0f; }

Vec2 TextLabel::Measure(const std::string& text) const {
  // Measured at the on-screen size would be exact; at a fixed 4x size it is stable and close.
  constexpr float K = 4;
  Vec2 px = FontCache::Measure(text, static_cast<int>(std::lround(fontSize_ * K)), bold);
  return px / K;
}

float TextLabel::CaretOffset(std::size_t index) const {
  // An index past the end counts as the end and gives the full width.
  index = std::min(index, text_.size());
  return Measure(text_.substr(0, index)).x;
}

Vec2 TextLabel::TextOrigin() const {
  const RectTransform* rt = RectTransform::Of(gameObject());
  UiRect r = rt ? rt->Rect() : UiRect{};
  Vec2 size = Measure(text_);
  float x = Column(alignment) == 0 ? r.min.x : Column(alignment) == 1 ? r.Center().x - size.x * 0.5f : r.Max().x - size.x;
  // y points up and the result is the text's top edge, so centred text starts half its height
  // above the middle.
  float y = Row(alignment) == 0 ? r.Max().y : Row(alignment) == 1 ? r.Center().y + size.y * 0.5f : r.min.y + size.y;
  return {x, y};
}

const TextRun& TextLabel::Run(int pixels, int wrapPixels, TextAlign align) {
  // A new font cache generation forces a render even when the text and settings are the same.
  if (pixels != runPixels_ || wrapPixels != runWrap_ || bold != runBold_ || align != runAlign_ || text_ != runText_ ||
      FontCache::Generation() != runGeneration_) {
    run_ = FontCache::Render(text_, pixels, bold, wrapPixels, align);
    runText_ = text_;
    runPixels_ = pixels;
    runWrap_ = wrapPixels;
    runBold_ = bold;
    runAlign_ = align;
    runGeneration_ = FontCache::Generation();
  }
  return run_;
}

void TextLabel::DrawUI(DrawList& list, const Affine2& m, float alpha) {
  if (text_.empty()) return;
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  UiRect r = rectTransform().Rect();
  float scale = ScaleOf(m);
  if (scale <= 0) return;
  int px = static_cast<int>(std::lround(fontSize_ * scale));
  if (px < 1) return;
  // A wrapping label passes at least 1, because 0 is what a label without wrapping passes.
  int wrapPx = wrap ? std::max(1, static_cast<int>(std::floor(r.size.x * scale))) : 0;
  TextAlign align = Column(alignment) == 0 ? TextAlign::Left : Column(alignment) == 1 ? TextAlign::Center : TextAlign::Right;
  const TextRun& run = Run(px, wrapPx, align);
  if (!run.texture) return;
  // The run's size in label units.
  float w = run.width / scale, h = run.height / scale;
  float x = Column(alignment) == 0 ? r.min.x : Column(alignment) == 1 ? r.Center().x - w * 0.5f : r.Max().x - w;
  float top = Row(alignment) == 0 ? r.Max().y : Row(alignment) == 1 ? r.Center().y + h * 0.5f : r.min.y + h;
  Vec2 corners[4] = {m.Apply({x, top - h}), m.Apply({x + w, top - h}), m.Apply({x + w, top}), m.Apply({x, top})};
  // Unrotated text is snapped to whole device pixels so glyphs stay crisp.
  if (m.b == 0 && m.c == 0) {
    // The top left corner's rounding offset moves all four corners, which keeps the quad's size: a
    // corner at x 10.3 shifts everything by -0.3.
    Vec2 snap{std::round(corners[3].x) - corners[3].x, std::round(corners[3].y) - corners[3].y};
    for (Vec2& p : corners) p += snap;
  }
  Color32 col = Color32::From(c);
  list.Use(run.texture);
  int base = list.Base();
  list.Vertex(corners[0], col, {0, 1});
  list.Vertex(corners[1], col, {1, 1});
  list.Vertex(corners[2], col, {1, 0});
  list.Vertex(corners[3], col, {0, 0});
  list.Triangle(base, base + 1, base + 2);
  list.Triangle(base, base + 2, base + 3);
}

}  // namespace engine
