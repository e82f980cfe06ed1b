#include "engine/physics/detail/RoundedPolygon.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

bool IsRounded(const b2Shape& shape) {
  return shape.GetType() == b2Shape::e_polygon && shape.m_radius > 1.5f * b2_polygonRadius;
}

b2MassData RoundedPolygonMass(const b2PolygonShape& shape, float density) {
  b2MassData core;
  shape.ComputeMass(&core, density);  // the polygon alone: Box2D leaves the radius out
  const float r = shape.m_radius;
  float mass = core.mass, inertia = core.I;
  b2Vec2 moment = core.mass * core.center;
  auto add = [&](float m, b2Vec2 centre, float centralInertia) {
    mass += m;
    moment += m * centre;
    inertia += centralInertia + m * b2Dot(centre, centre);
  };
  const int n = shape.m_count;
  for (int i = 0; i < n; ++i) {
    // The band swept along edge i, outside it.
    const b2Vec2 a = shape.m_vertices[i], b = shape.m_vertices[(i + 1) % n];
    const float length = b2Distance(a, b);
    const float m = density * length * r;
    add(m, 0.5f * (a + b) + 0.5f * r * shape.m_normals[i], m * (length * length + r * r) / 12.0f);
    // The sector at corner b, between the normals of the edges that meet there.
    const b2Vec2 n0 = shape.m_normals[i], n1 = shape.m_normals[(i + 1) % n];
    const float angle = std::atan2(b2Cross(n0, n1), b2Dot(n0, n1));
    if (angle <= 1e-6f) continue;
    const float ms = density * 0.5f * angle * r * r;
    const float reach = 4.0f * r * std::sin(0.5f * angle) / (3.0f * angle);  // apex to the sector's centroid
    b2Vec2 bisector = n0 + n1;
    bisector.Normalize();
    add(ms, b + reach * bisector, ms * (0.5f * r * r - reach * reach));
  }
  b2MassData out;
  out.mass = mass;
  out.center = mass > 0 ? (1.0f / mass) * moment : core.center;
  out.I = inertia;
  return out;
}

b2MassData FixtureMass(const b2Fixture& fixture) {
  const b2Shape& shape = *fixture.GetShape();
  if (IsRounded(shape)) return RoundedPolygonMass(static_cast<const b2PolygonShape&>(shape), fixture.GetDensity());
  b2MassData md;
  shape.ComputeMass(&md, fixture.GetDensity());
  return md;
}

namespace {

// Distance from p to the polygon (0 inside it).
float DistanceToPolygon(const b2PolygonShape& shape, b2Vec2 p) {
  const int n = shape.m_count;
  bool inside = true;
  float best = b2_maxFloat;
  for (int i = 0; i < n; ++i) {
    const b2Vec2 a = shape.m_vertices[i], b = shape.m_vertices[(i + 1) % n];
    if (b2Dot(shape.m_normals[i], p - a) > 0) inside = false;
    const b2Vec2 e = b - a;
    const float t = std::clamp(b2Dot(p - a, e) / std::max(b2Dot(e, e), b2_epsilon), 0.0f, 1.0f);
    best = std::min(best, b2Distance(p, a + t * e));
  }
  return inside ? 0.0f : best;
}

}  // namespace

bool RayCastRounded(const b2PolygonShape& shape, const b2Transform& xf, const b2RayCastInput& input,
                    b2RayCastOutput* output) {
  const b2Vec2 p1 = b2MulT(xf.q, input.p1 - xf.p), p2 = b2MulT(xf.q, input.p2 - xf.p);
  const b2Vec2 d = p2 - p1;
  const float r = shape.m_radius;
  const float dd = b2Dot(d, d);
  if (dd <= 0 || DistanceToPolygon(shape, p1) <= r) return false;
  // The outline is the edges pushed out by the radius joined by arcs round the corners; the ray
  // enters at the nearest of those features it meets.
  float best = input.maxFraction;
  b2Vec2 normal;
  bool found = false;
  const int n = shape.m_count;
  for (int i = 0; i < n; ++i) {
    const b2Vec2 a = shape.m_vertices[i], b = shape.m_vertices[(i + 1) % n], nrm = shape.m_normals[i];
    const float towards = b2Dot(nrm, d);
    if (towards >= 0) continue;  // along or away from the face
    const float t = (r - b2Dot(nrm, p1 - a)) / towards;
    if (t < 0 || t > best) continue;
    const b2Vec2 e = b - a;
    const float along = b2Dot(p1 + t * d - a, e);
    if (along < 0 || along > b2Dot(e, e)) continue;
    best = t;
    normal = nrm;
    found = true;
  }
  for (int i = 0; i < n; ++i) {
    const b2Vec2 s = p1 - shape.m_vertices[i];
    const float b = b2Dot(s, d), c = b2Dot(s, s) - r * r;
    const float disc = b * b - dd * c;
    if (disc < 0) continue;
    const float t = (-b - std::sqrt(disc)) / dd;
    if (t < 0 || t > best) continue;
    best = t;
    normal = s + t * d;
    normal.Normalize();
    found = true;
  }
  if (!found) return false;
  output->fraction = best;
  output->normal = b2Mul(xf.q, normal);
  return true;
}

}  // namespace engine::detail
