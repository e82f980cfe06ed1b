#pragma once
// Rounded polygons: a Box2D polygon whose radius is more than its collision skin is the polygon
// swept by a disc of that radius (a capsule is a thin box swept so). Box2D collides such shapes
// by their radius but leaves it out of their mass and their ray casts; these fill both in.
// Private to engine/physics: it includes Box2D.
#include <box2d/box2d.h>

namespace engine::detail {

/// Whether `shape` is a polygon rounded beyond Box2D's own skin.
bool IsRounded(const b2Shape& shape);

/// Mass, centre and rotational inertia about the body origin of a rounded polygon of `density`
/// (kilograms per square unit): the polygon, a band along each edge and a sector at each corner.
b2MassData RoundedPolygonMass(const b2PolygonShape& shape, float density);

/// The mass data of a fixture at its density, rounded polygons included.
b2MassData FixtureMass(const b2Fixture& fixture);

/// Ray cast against the rounded outline of a polygon placed by `xf`. False when the ray misses
/// within input.maxFraction or starts inside the shape (as Box2D's own shapes answer).
bool RayCastRounded(const b2PolygonShape& shape, const b2Transform& xf, const b2RayCastInput& input,
                    b2RayCastOutput* output);

}  // namespace engine::detail
