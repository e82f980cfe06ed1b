#pragma once
// SpriteShape: a filled shape whose outline is a closed spline, with a band along its top edge and
// the outline a polygon collider is made from.
#include <cstdint>
#include <vector>

#include "engine/core/Notification.h"
#include "engine/render/Renderer.h"
#include "engine/render/Spline.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A spline-edged shape. Edit the spline; the outline and geometry are rebuilt on demand
/// (Rebuild(), any outline accessor, each frame, or when drawn) after a change.
///
/// Collider seam: the physics layer derives a PolygonCollider from ColliderOutline(). It can read
/// it when a collider is added to an object with a SpriteShape, and follow later changes through
/// OutlineRebuilt(), raised after every rebuild with the shape.
class SpriteShape : public Renderer {
 public:
  /// The control points (local units). Changes are picked up at the next rebuild.
  Spline& spline() { return spline_; }
  const Spline& spline() const { return spline_; }  ///< read-only view

  /// Fill colour (the top colour when fillGradient is on).
  Color fillColor = Color::Bytes(122, 88, 58);
  /// With fillGradient, the fill runs from fillBottomColor at the lowest point to fillColor at the highest.
  bool fillGradient = false;
  Color fillBottomColor = Color::Bytes(84, 58, 38);  ///< the gradient's lowest colour
  /// The band along edges that face up (within edgeMaxAngle degrees of straight up), world units thick.
  float edgeHeight = 0.35f;
  Color edgeColor = Color::Bytes(96, 170, 72);  ///< the band's colour
  float edgeMaxAngle = 60;                      ///< degrees from straight up that still count as top
  /// Samples per curved segment.
  int splineDetail = 16;

  /// Distance the collider's outline is pushed along the outline's outward normals (local units;
  /// negative pulls it inwards).
  float ColliderOffset() const { return colliderOffset_; }
  void SetColliderOffset(float offset);  ///< non-finite values become 0

  /// Rebuilds now if anything changed since the last build.
  void Rebuild();
  /// The tessellated outline, local units, in the order of the control points.
  const std::vector<Vec2>& Outline();
  /// The outline pushed by the collider offset, local units (what the polygon collider takes).
  std::vector<Vec2> ColliderOutline();
  /// The same in world units.
  std::vector<Vec2> WorldColliderOutline();
  /// Raised after every rebuild. The seam the physics layer fills in.
  static Notification<SpriteShape&>& OutlineRebuilt();

  engine::Bounds Bounds() const override;
  void Draw(DrawList& list, const Affine2& worldToDevice) override;
  void Prepare() override { Rebuild(); }
  /// The outline when the fill is opaque (the band along the top lies inside it).
  bool OpaqueOutline(std::vector<Vec2>& points, Affine2& localToWorld) override;
  void OnFrame() override;

 private:
  bool Dirty() const;
  void Build();

  Spline spline_;
  float colliderOffset_ = 0;
  std::uint32_t builtVersion_ = 0;
  bool built_ = false;
  float builtOffset_ = 0, builtEdge_ = 0, builtAngle_ = 0;
  int builtDetail_ = 0;
  Color builtFill_, builtBottom_, builtEdgeColor_;
  bool builtGradient_ = false;
  std::vector<Vec2> outline_;
  std::vector<Vec2> normals_;  ///< outward vertex normals (miter), one per outline point
  bool filledExactly_ = false;  ///< the fill's triangles cover the outline, no more, no less
  SpriteGeometry geometry_;
};

/// Pushes a closed outline along its outward normals by `offset` (mitred corners, so straight
/// edges move by exactly `offset`).
std::vector<Vec2> OffsetOutline(const std::vector<Vec2>& outline, float offset);

}  // namespace engine
