/*
 * Turns elapsed time and distance travelled into whole particles, moves them in world space and
 * draws each as a scaled sprite. Simulate ages the existing particles before it emits, so new ones
 * start at age 0. When an emitter is switched off with particles alive, it hands them to a
 * ParticleRemnant on a new object, which uses the same stepping, bounds and drawing functions
 * until none are left.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/GeometryDraw.h"

namespace engine {
namespace {

// Mixes the two stops around t and holds the end colours outside them; stops must be sorted by
// position. With stops at 0.2 and 0.6, t = 0.3 is a quarter of the way to the second.
Color ColorAt(const std::vector<GradientStop>& stops, float t) {
  if (stops.empty()) return Color{};
  if (t <= stops.front().position) return stops.front().color;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i)
    if (t <= stops[i + 1].position) {
      float span = stops[i + 1].position - stops[i].position;
      return Color::Lerp(stops[i].color, stops[i + 1].color, span > 0 ? (t - stops[i].position) / span : 1.0f);
    }
  return stops.back().color;
}

// Built on the first call and shared from then on. Its size of 1 x 1 matches the unit box
// DrawParticles assumes when there is no sprite.
const SpriteGeometry& DefaultDisc() {
  static const std::shared_ptr<const Sprite> disc = [] {
    SpriteDef d;
    d.kind = SpriteKind::Circle;
    d.size = {1, 1};
    d.pixelsPerUnit = 1;
    d.segments = 10;
    return Sprite::Create(std::move(d));
  }();
  return disc->WorldGeometry();
}

// Limits one Emit call, and in Simulate the time and distance shares separately.
constexpr int MAX_EMIT_PER_FRAME = 10000;

// Advances particles by dt and removes the dead.
void StepParticles(std::vector<Particle>& ps, const ParticleSettings& s, float dt) {
  for (Particle& p : ps) {
    p.age += dt;
    // Velocity changes before position, so gravity acts within the same step: at rest with gravity
    // 10 and dt 0.1, a particle gets speed -1 and moves by -0.1.
    p.velocity.y -= s.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(ps, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Draws particles.
// The size a particle is drawn at, world units.
float DrawnSize(const Particle& p, const ParticleSettings& s) {
  const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
  return s.startSize * s.sizeOverLifetime.Evaluate(t);
}

void DrawParticles(DrawList& list, const Affine2& worldToDevice, const std::vector<Particle>& ps,
                   const ParticleSettings& s) {
  if (ps.empty()) return;
  const SpriteGeometry& g = s.sprite ? s.sprite->WorldGeometry() : DefaultDisc();
  const Texture* tex = s.sprite ? s.sprite->GetTexture() : nullptr;
  // A sprite's geometry is in its own world size; scale it to a unit box first.
  Vec2 unit = s.sprite ? s.sprite->WorldSize() : Vec2{1, 1};
  // Device pixels per world unit (the larger axis), for leaving out particles off the screen.
  const float perUnit =
      std::max(std::hypot(worldToDevice.a, worldToDevice.b), std::hypot(worldToDevice.c, worldToDevice.d));
  const float w = static_cast<float>(list.Device().Width()), h = static_cast<float>(list.Device().Height());
  for (const Particle& p : ps) {
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    float size = DrawnSize(p, s);
    if (size <= 0) continue;
    const Vec2 at = worldToDevice.Apply(p.position);
    const float reach = size * perUnit;  // the sprite's box reaches no further from its pivot
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > w || at.y - reach > h) continue;
    Color c = Multiply(s.startColor, ColorAt(s.colorOverLifetime, t));
    if (c.a <= 0) continue;
    // Applied right to left: scale about the sprite's origin, move to the particle, then map to
    // the device. A 2 x 1 sprite at size 0.5 is scaled by 0.25 and 0.5, so both sides come out as
    // 0.5.
    Affine2 m = worldToDevice * Affine2::Translation(p.position) * Affine2::Scale({size / unit.x, size / unit.y});
    DrawGeometry(list, g, tex, m, c);
  }
}

}  // namespace

// Interpolates between the keys around t. With keys (0, 1) and (1, 0), t = 0.25 gives 0.75.
float LifetimeCurve::Evaluate(float t) const {
  if (keys.empty()) return 1;
  if (t <= keys.front().first) return keys.front().second;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    if (t <= keys[i + 1].first) {
      float span = keys[i + 1].first - keys[i].first;
      float k = span > 0 ? (t - keys[i].first) / span : 1.0f;
      return keys[i].second + (keys[i + 1].second - keys[i].second) * k;
    }
  return keys.back().second;
}

static engine::Bounds ParticleBounds(const std::vector<Particle>& ps, const ParticleSettings& s) {
  engine::Bounds b;
  for (const Particle& p : ps) {
    const float r = DrawnSize(p, s);  // a sprite drawn at this size reaches no further
    b.Encapsulate(p.position - Vec2{r, r});
    b.Encapsulate(p.position + Vec2{r, r});
  }
  return b;
}

// The base class has already taken its serial, so the seed follows from the creation number; the
// cast keeps the low 32 bits.
ParticleEmitter::ParticleEmitter() : rng_(static_cast<std::uint32_t>(Serial() * 2654435761u + 1)) {}
ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::EmitAt(Vec2 position, float rotation) {
  // At the cap the call adds nothing, and Simulate has by then already taken the particle off its
  // debt.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // spreadAngle must not be negative, because the distribution needs its lower bound no greater
  // than its upper one.
  std::uniform_real_distribution<float> spread(-settings.spreadAngle, settings.spreadAngle);
  // Everything is summed in degrees. The default direction (0, 1) is 90, so with no rotation and a
  // spread of 25 the angle falls between 65 and 115. The length of direction has no effect on
  // speed.
  float angle = rotation + spread(rng_) + std::atan2(settings.direction.y, settings.direction.x) * RAD2DEG;
  Vec2 dir{std::cos(angle * DEG2RAD), std::sin(angle * DEG2RAD)};
  // The floor on lifetime keeps the later division age / lifetime defined.
  particles_.push_back({position, dir * settings.startSpeed, 0, std::max(settings.lifetime, 0.0001f)});
}

// Works even while emission is stopped; a zero or negative count emits nothing.
void ParticleEmitter::Emit(int count) {
  Vec2 pos = transform().Position().xy();
  float rot = transform().Rotation();
  for (int i = 0; i < std::min(count, MAX_EMIT_PER_FRAME); ++i) EmitAt(pos, rot);
}

void ParticleEmitter::Simulate(float dt) {
  if (dt < 0) dt = 0;
  StepParticles(particles_, settings, dt);
  Vec2 pos = transform().Position().xy();
  // The first call after enabling takes the current position as the previous one, so a move made
  // while disabled leaves no trail.
  if (!havePrevious_) {
    previous_ = pos;
    havePrevious_ = true;
  }
  if (emitting_) {
    float rot = transform().Rotation();
    // The debts carry fractions of a particle between frames. At 10 per second and dt 0.016 each
    // frame adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    timeDebt_ += std::max(rateOverTime, 0.0f) * dt;
    float moved = Vec2::Distance(pos, previous_);
    distanceDebt_ += std::max(rateOverDistance, 0.0f) * moved;
    // Limiting the debt before the cast keeps it within int range; what exceeds the limit stays
    // owed for later frames.
    int byTime = static_cast<int>(std::min(timeDebt_, float(MAX_EMIT_PER_FRAME)));
    int byDistance = static_cast<int>(std::min(distanceDebt_, float(MAX_EMIT_PER_FRAME)));
    timeDebt_ -= byTime;
    distanceDebt_ -= byDistance;
    for (int i = 0; i < byTime; ++i) EmitAt(pos, rot);
    // Distance particles are spread along the path travelled this frame.
    for (int i = 0; i < byDistance; ++i) {
      // For 4 particles k is 0.25, 0.5, 0.75 and 1, so the last sits at the current position and
      // none at the previous one.
      float k = (i + 1.0f) / byDistance;
      EmitAt(previous_ + (pos - previous_) * k, rot);
    }
  }
  // Updated even while stopped, so distance covered in the meantime is not owed after Play.
  previous_ = pos;
}

void ParticleEmitter::OnFrame() { Simulate(Time::DeltaTime()); }

void ParticleEmitter::OnEnable() {
  Renderer::OnEnable();
  havePrevious_ = false;
  timeDebt_ = distanceDebt_ = 0;
}

void ParticleEmitter::OnDisable() {
  Renderer::OnDisable();
  // Switched off (not destroyed): the live particles finish their lives on their own.
  if (particles_.empty() || IsDestroyPending() || gameObject().DestroyPending()) {
    // When the object is going away its particles go with it, and no remnant is made.
    particles_.clear();
    return;
  }
  GameObject& rest = gameObject().scene().CreateObject(gameObject().Name() + " (particles)");
  // The particles are moved but the settings are copied, so later changes to the emitter's
  // settings do not reach the remnant.
  auto& remnant = rest.AddComponent<ParticleRemnant>(std::move(particles_), settings);
  remnant.sortingOrder = sortingOrder;
  // A moved-from vector has unspecified contents, so it is emptied before the emitter can be
  // enabled again.
  particles_.clear();
}

engine::Bounds ParticleEmitter::Bounds() const { return ParticleBounds(particles_, settings); }

void ParticleEmitter::Draw(DrawList& list, const Affine2& worldToDevice) {
  DrawParticles(list, worldToDevice, particles_, settings);
}

engine::Bounds ParticleRemnant::Bounds() const { return ParticleBounds(particles_, settings_); }

void ParticleRemnant::Draw(DrawList& list, const Affine2& worldToDevice) {
  DrawParticles(list, worldToDevice, particles_, settings_);
}

void ParticleRemnant::OnFrame() {
  StepParticles(particles_, settings_, Time::DeltaTime());
  if (particles_.empty()) Destroy(gameObject());
}

}  // namespace engine
