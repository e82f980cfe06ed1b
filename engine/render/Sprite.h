#pragma once
// Sprite: a picture made in code (rect, rounded rect, circle, capsule, polygon, gradient) or cut
// from a texture, with a size in pixels and pixels per world unit.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class SpriteKind { Rect, RoundedRect, Circle, Capsule, Polygon, Gradient, Texture };
enum class GradientDirection {
  Vertical,    ///< stop 0 at the bottom, 1 at the top
  Horizontal,  ///< stop 0 at the left, 1 at the right
};

/// A colour at a place (0..1) along a gradient.
struct GradientStop {
  float position = 0;  ///< 0..1 along the gradient
  Color color;         ///< colour at that place
};

/// What a sprite looks like. Sizes are in the sprite's pixels.
struct SpriteDef {
  SpriteKind kind = SpriteKind::Rect;  ///< the shape
  Vec2 size{100, 100};           ///< pixels; Texture sprites take their sub-rectangle's size
  float pixelsPerUnit = 100;     ///< sprite pixels per world unit (world size = size / pixelsPerUnit)
  Vec2 pivot{0.5f, 0.5f};        ///< the origin, as a fraction of the size from the bottom left
  float cornerRadius = 0;        ///< RoundedRect: pixels (limited to half the shorter side)
  int segments = 0;              ///< curve detail: per quarter turn for rounded corners, per circle; 0 = automatic
  std::vector<Vec2> points;      ///< Polygon: outline in pixels from the bottom left of the size
  std::vector<GradientStop> stops;  ///< Gradient: at least one stop; sorted by position on creation
  GradientDirection direction = GradientDirection::Vertical;  ///< Gradient: which way the stops run
  std::shared_ptr<const Texture> texture;  ///< Texture: the picture
  int texX = 0, texY = 0, texW = 0, texH = 0;  ///< Texture: sub-rectangle in texture pixels (top-left origin); 0 size = whole
  std::string name;  ///< for messages
};

/// Triangles of a sprite laid on a rectangle. Colours multiply the drawing colour.
struct SpriteGeometry {
  std::vector<Vec2> positions;  ///< in the rectangle's units
  std::vector<Color> colors;    ///< one per position
  std::vector<Vec2> uvs;        ///< one per position for textures, else empty
  std::vector<int> indices;     ///< three per triangle
};

/// An immutable picture. Share it between renderers with std::shared_ptr.
class Sprite {
 public:
  /// Makes a sprite; a bad definition (no size, polygon under 3 points, no texture) is made
  /// drawable by falling back to what it can (a plain rect) and logged as a warning.
  static std::shared_ptr<const Sprite> Create(SpriteDef def);
  /// Shorthands.
  static std::shared_ptr<const Sprite> Rect(Vec2 sizePx, float pixelsPerUnit = 100);
  /// A disc of `diameterPx` sprite pixels.
  static std::shared_ptr<const Sprite> Circle(float diameterPx, float pixelsPerUnit = 100);

  const SpriteDef& Def() const { return def_; }  ///< the definition as corrected on creation
  const std::string& Name() const { return def_.name; }  ///< for messages
  /// Size in sprite pixels.
  Vec2 Size() const { return def_.size; }
  /// Size in world units.
  Vec2 WorldSize() const { return def_.size / def_.pixelsPerUnit; }
  /// The texture of a Texture sprite, else null.
  const Texture* GetTexture() const { return def_.kind == SpriteKind::Texture ? def_.texture.get() : nullptr; }

  /// The geometry on a rectangle from `min` with `size`; `unitsPerPixel` converts the sprite's
  /// pixel measures (corner radius) into the rectangle's units.
  SpriteGeometry Build(Vec2 min, Vec2 size, float unitsPerPixel) const;
  /// The geometry in world units around the pivot (cached).
  const SpriteGeometry& WorldGeometry() const { return world_; }
  /// Whether the sprite's own colours are all opaque and it has no texture (a tint may still
  /// make it see-through).
  bool Opaque() const { return opaque_; }
  /// The outline its geometry fills exactly, in world units around the pivot, for hiding what
  /// lies behind it: rect, gradient and polygon sprites; empty for the others.
  const std::vector<Vec2>& WorldOutline() const { return outline_; }

 private:
  explicit Sprite(SpriteDef def);
  static std::vector<Vec2> FilledOutline(const Sprite& s, Vec2 min, Vec2 size);
  SpriteDef def_;
  std::vector<int> polygonIndices_;
  SpriteGeometry world_;
  std::vector<Vec2> outline_;
  bool opaque_ = false;
};

}  // namespace engine
