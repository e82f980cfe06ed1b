#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Box2DConvert.h"

namespace engine {

using b2conv::ToB2;
using b2conv::ToRadians;

namespace {

constexpr float DEFAULT_FRICTION = 0.4f;
// Box2D merges points closer than this; shapes made of such points are rejected (or worse).
constexpr float WELD = b2_linearSlop;
// Half the width of the needle inside a capsule's shape (see CapsuleCore).
constexpr float CAPSULE_CORE = 0.02f * b2_linearSlop;

float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull, counter-clockwise, without collinear points (monotone chain).
std::vector<b2Vec2> Hull(std::vector<b2Vec2> p) {
  std::sort(p.begin(), p.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<b2Vec2> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

// Drops points too close to the previous kept one (and, for loops, the last one too close to the first).
std::vector<b2Vec2> Weld(const std::vector<b2Vec2>& in, bool loop) {
  std::vector<b2Vec2> out;
  out.reserve(in.size());
  for (const b2Vec2& v : in)
    if (out.empty() || b2DistanceSquared(out.back(), v) > WELD * WELD) out.push_back(v);
  if (loop)
    while (out.size() > 1 && b2DistanceSquared(out.back(), out.front()) <= WELD * WELD) out.pop_back();
  return out;
}

float SignedArea(const std::vector<b2Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return 0.5f * a;
}

bool Finite(const std::vector<b2Vec2>& p) {
  return std::all_of(p.begin(), p.end(), [](const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); });
}

// A capsule as one Box2D shape: a needle along the segment, rounded by all but a hair of the
// radius, so Box2D collides it as the swept segment. Its ends are points between two faces almost
// along the axis: a flat tip, however small, would be taken as the contact's face when the
// capsule stands on it, and a capsule spinning on its end would hop. Set by hand: Box2D's own
// Set() welds points this close.
void CapsuleCore(b2PolygonShape& s, b2Vec2 centre, b2Vec2 axis, float halfLength, float radius) {
  const float w = CAPSULE_CORE, back = 10 * CAPSULE_CORE, tip = halfLength + w;
  const b2Vec2 local[6] = {{tip, 0}, {tip - back, w}, {-tip + back, w}, {-tip, 0}, {-tip + back, -w}, {tip - back, -w}};
  const b2Vec2 across{-axis.y, axis.x};
  s.m_count = 6;
  for (int i = 0; i < 6; ++i) s.m_vertices[i] = centre + local[i].x * axis + local[i].y * across;
  for (int i = 0; i < 6; ++i) {
    const b2Vec2 e = s.m_vertices[(i + 1) % 6] - s.m_vertices[i];
    s.m_normals[i] = b2Vec2(e.y, -e.x);
    s.m_normals[i].Normalize();
  }
  s.m_centroid = centre;
  s.m_radius = radius - w;
}

}  // namespace

/// Turns a collider's local shapes into fixtures on a body, applying the object's scale.
class FixtureBuilder final : public ShapeBuilder {
 public:
  FixtureBuilder(Collider& c, b2Body& body, Vec2 scale, const b2FixtureDef& fd)
      : c_(c), body_(body), scale_(scale), fd_(fd) {}

  void Polygon(const Vec2* points, int count) override {
    auto hull = Hull(Weld(Scaled(points, count), false));
    if (!Finite(hull) || hull.size() < 3 || std::abs(SignedArea(hull)) < WELD * WELD)
      return Skip("a polygon needs three points that are not on one line");
    if (hull.size() > b2_maxPolygonVertices) return Skip("a polygon has at most 8 corners");
    b2PolygonShape s;
    s.Set(hull.data(), static_cast<int32>(hull.size()));
    Add(s);
  }

  void Box(Vec2 center, Vec2 halfSize) override {
    float hx = std::abs(halfSize.x * scale_.x), hy = std::abs(halfSize.y * scale_.y);
    b2Vec2 c = ToB2({center.x * scale_.x, center.y * scale_.y});
    if (!(hx > WELD / 2) || !(hy > WELD / 2) || !std::isfinite(hx) || !std::isfinite(hy) || !std::isfinite(c.x) ||
        !std::isfinite(c.y))
      return Skip("a box needs a positive width and height");
    b2PolygonShape s;
    s.SetAsBox(hx, hy, c, 0);
    Add(s);
  }

  void Circle(Vec2 center, float radius) override {
    float r = radius * std::max(std::abs(scale_.x), std::abs(scale_.y));
    b2Vec2 p = ToB2({center.x * scale_.x, center.y * scale_.y});
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(p.x) || !std::isfinite(p.y))
      return Skip("a circle needs a positive radius");
    b2CircleShape s;
    s.m_p = p;
    s.m_radius = r;
    Add(s);
  }

  void Capsule(Vec2 center, Vec2 halfAxis, float radius) override {
    const float r = radius * std::max(std::abs(scale_.x), std::abs(scale_.y));
    const b2Vec2 c = ToB2({center.x * scale_.x, center.y * scale_.y});
    const b2Vec2 h = ToB2({halfAxis.x * scale_.x, halfAxis.y * scale_.y});
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(h.x) ||
        !std::isfinite(h.y))
      return Skip("a capsule needs a positive radius");
    const float half = h.Length();
    if (half <= WELD) return Circle(center, radius);
    b2PolygonShape s;
    if (r > CAPSULE_CORE + 1.5f * b2_polygonRadius) {  // see IsRounded
      CapsuleCore(s, c, (1.0f / half) * h, half, r);
    } else {  // thinner than Box2D's skin: a box of the capsule's size with the skin's round corners
      const float inset = std::min(b2_polygonRadius, 0.5f * r);
      s.SetAsBox(half + r - inset, r - inset, c, std::atan2(h.y, h.x));
    }
    Add(s);
  }

  void Chain(const Vec2* points, int count, bool loop) override {
    auto v = Weld(Scaled(points, count), loop);
    if (!Finite(v)) return Skip("a chain point is not a number");
    if (loop) {
      if (v.size() < 3 || std::abs(SignedArea(v)) < WELD * WELD)
        return Skip("a polygon needs three points that are not on one line");
      if (SignedArea(v) < 0) std::reverse(v.begin(), v.end());  // outward normals: solid outside
      b2ChainShape s;
      s.CreateLoop(v.data(), static_cast<int32>(v.size()));
      Add(s);
      return;
    }
    if (v.size() < 2) return Skip("an edge chain needs two separate points");
    // Box2D's chains collide on one side only; a second chain running back makes it solid on both.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) std::reverse(v.begin(), v.end());
      const std::size_t n = v.size();
      b2Vec2 prev = v[0] + (v[0] - v[1]);
      b2Vec2 next = v[n - 1] + (v[n - 1] - v[n - 2]);
      b2ChainShape s;
      s.CreateChain(v.data(), static_cast<int32>(n), prev, next);
      Add(s);
    }
  }

 private:
  std::vector<b2Vec2> Scaled(const Vec2* points, int count) const {
    std::vector<b2Vec2> out;
    if (!points || count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(ToB2({points[i].x * scale_.x, points[i].y * scale_.y}));
    return out;
  }
  void Add(const b2Shape& shape) {
    b2FixtureDef fd = fd_;
    fd.shape = &shape;
    c_.fixtures_.push_back(body_.CreateFixture(&fd));
  }
  void Skip(const char* why) {
    Log::Warning("A collider shape of '" + c_.Name() + "' was left out: " + why, &c_);
  }

  Collider& c_;
  b2Body& body_;
  Vec2 scale_;
  b2FixtureDef fd_;
};

Collider::Collider(ColliderDef def) : def_(def), material_(def.material) {
  def_.collisionGroup = std::clamp(def_.collisionGroup, 0, MAX_COLLISION_GROUP);
}

Collider::~Collider() {
  if (world_ && PhysicsWorld::Current() == world_ && attached_) Detach();
}

void Collider::SetTrigger(bool trigger) {
  def_.isTrigger = trigger;
  for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider::SetOffset(Vec2 offset) {
  def_.offset = offset;
  Rebuild();
}

void Collider::SetMaterial(PhysicsMaterial* material) {
  material_ = material;
  Rebuild();
}

void Collider::SetCollisionGroup(int group) {
  def_.collisionGroup = std::clamp(group, 0, MAX_COLLISION_GROUP);
  for (b2Fixture* f : fixtures_) {
    b2Filter filter = f->GetFilterData();
    filter.groupIndex = static_cast<int16>(-def_.collisionGroup);
    f->SetFilterData(filter);
    f->GetBody()->SetAwake(true);  // a resting body would not notice what it meets now
  }
}

RigidBody* Collider::AttachedRigidBody() const { return attached_ ? rigidBody_ : nullptr; }

void Collider::Rebuild() {
  if (!attached_) return;  // built when it next attaches
  Detach();
  Attach();
}

void Collider::Attach() {
  if (attached_) return;
  if (IsDestroyPending()) return;
  world_ = PhysicsWorld::Current();
  if (!world_) {
    if (!reportedNoWorld_) Log::Error("No physics world is running: the collider of '" + Name() + "' does nothing", this);
    reportedNoWorld_ = true;
    return;
  }
  if (world_->IsLocked()) {
    world_->RunWhenUnlocked([ref = Ref<Collider>(this)] {
      if (ref && ref->IsActiveAndEnabled()) ref->Attach();
    });
    return;
  }
  RigidBody* rb = GetComponent<RigidBody>();
  b2Body* body = (rb && !rb->Dying()) ? rb->EnsureBody() : nullptr;
  if (!body) {
    rb = nullptr;
    Transform& t = transform();
    staticPosition_ = t.Position().xy();
    staticRotation_ = t.Rotation();
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.position = ToB2(staticPosition_);
    bd.angle = ToRadians(staticRotation_);
    staticBody_ = world_->B2().CreateBody(&bd);
    body = staticBody_;
  }
  rigidBody_ = rb;
  b2FixtureDef fd;
  PhysicsMaterial* m = material_.get();
  fd.friction = m ? m->friction : DEFAULT_FRICTION;
  fd.restitution = m ? m->bounciness : 0;
  fd.isSensor = def_.isTrigger;
  fd.filter.groupIndex = static_cast<int16>(-def_.collisionGroup);  // Box2D: a shared negative group never meets
  fd.density = 1;  // the rigid body scales it to its mass
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  Vec3 s = transform().LossyScale();
  FixtureBuilder builder(*this, *body, {s.x, s.y}, fd);
  BuildShape(builder);
  attached_ = true;
  world_->AddCollider(*this);
  if (rb) rb->ApplyMass();
}

void Collider::Detach() {
  if (!attached_ || !world_) {
    attached_ = false;
    fixtures_.clear();
    staticBody_ = nullptr;
    rigidBody_ = nullptr;
    return;
  }
  attached_ = false;
  auto fixtures = std::move(fixtures_);
  fixtures_.clear();
  for (b2Fixture* f : fixtures) world_->DestroyFixture(f);
  if (staticBody_) world_->DestroyBody(staticBody_);
  staticBody_ = nullptr;
  world_->RemoveCollider(*this);
  RigidBody* rb = rigidBody_;
  rigidBody_ = nullptr;
  if (rb && rb->Body() && !rb->Dying()) rb->ApplyMass();
}

void Collider::FixtureGone(b2Fixture* fixture) {
  std::erase(fixtures_, fixture);
  if (fixtures_.empty() && !staticBody_ && attached_) {
    attached_ = false;
    rigidBody_ = nullptr;
    if (world_) world_->RemoveCollider(*this);
  }
}

void Collider::FollowTransform() {
  if (!staticBody_) return;
  Transform& t = transform();
  Vec2 p = t.Position().xy();
  float r = t.Rotation();
  if (p == staticPosition_ && r == staticRotation_) return;
  staticPosition_ = p;
  staticRotation_ = r;
  staticBody_->SetTransform(ToB2(p), ToRadians(r));
}

void Collider::WorldGone() {
  attached_ = false;
  fixtures_.clear();
  staticBody_ = nullptr;
  rigidBody_ = nullptr;
  world_ = nullptr;
}

void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(); }
void Collider::OnDestroy() { Detach(); }

}  // namespace engine
