/*
 * Carries outlines from SpriteShapes to the PolygonColliders on the same object: pushed to the
 * colliders that follow the shape whenever it is rebuilt, or copied out on request for one object.
 */
#include "engine/physics/detail/SpriteShapeColliderLink.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/SpriteShape.h"

namespace engine {

void SpriteShapeColliderLink::Install() {
  static const bool installed = [] {
    // Never removed: the notification and this handler both live for the whole process.
    SpriteShape::OutlineRebuilt().Add([](SpriteShape& shape) {
      if (!shape.IsAlive()) return;
      std::vector<Vec2> outline;
      for (PolygonCollider* collider : shape.gameObject().GetComponents<PolygonCollider>()) {
        if (!collider->FollowsShape()) continue;
        // Fetched only once a following collider turns up, then shared with the rest; an empty
        // outline is fetched again for each.
        if (outline.empty()) outline = shape.ColliderOutline();
        collider->TakeShapeOutline(outline);
      }
    });
    return true;
  }();
  (void)installed;
}

bool SpriteShapeColliderLink::OutlineOf(GameObject& object, std::vector<Vec2>& out) {
  SpriteShape* shape = object.GetComponent<SpriteShape>();
  if (!shape) return false;
  out = shape->ColliderOutline();
  return true;
}

}  // namespace engine
