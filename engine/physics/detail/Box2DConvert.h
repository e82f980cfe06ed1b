#pragma once
// Conversions between engine and Box2D types. Engine-private: only engine/physics .cpp files
// include this (Box2D is a private dependency of the engine).
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine::b2conv {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
/// Engine rotations are degrees, Box2D's radians; both counter-clockwise.
inline float ToRadians(float degrees) { return degrees * DEG2RAD; }
inline float ToDegrees(float radians) { return radians * RAD2DEG; }

}  // namespace engine::b2conv
