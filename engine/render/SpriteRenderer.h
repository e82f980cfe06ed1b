#pragma once
// SpriteRenderer: draws a sprite at its object's pose, tinted, optionally flipped.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a Sprite in the world. Its size is the sprite's world size times the object's scale.
class SpriteRenderer : public Renderer {
 public:
  /// The picture; nothing is drawn while it is null.
  std::shared_ptr<const Sprite> sprite;
  /// Multiplies the sprite's colours (alpha included).
  Color color;
  /// Mirror the sprite about its pivot.
  bool flipX = false;
  bool flipY = false;  ///< mirror top to bottom

  /// The world box of the sprite's rectangle as rotated and scaled by its object: a W x H sprite
  /// turned by θ is W·|cos θ| + H·|sin θ| wide. Empty without a sprite.
  engine::Bounds Bounds() const override;
  void Draw(DrawList& list, const Affine2& worldToDevice) override;
  /// The sprite's outline when it and the tint are opaque (rect, gradient and polygon sprites).
  bool OpaqueOutline(std::vector<Vec2>& points, Affine2& localToWorld) override;

 private:
  Affine2 LocalToWorld() const;
};

}  // namespace engine
