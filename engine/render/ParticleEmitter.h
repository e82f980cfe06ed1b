#pragma once
// ParticleEmitter: small world-space particles (smoke trails, puffs) emitted over time and over
// distance travelled.
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A piecewise-linear curve over a particle's life (t 0..1). No keys reads as 1.
struct LifetimeCurve {
  std::vector<std::pair<float, float>> keys;  ///< (t, value), sorted by t
  float Evaluate(float t) const;  ///< the value at t, ends held
};

/// One live particle, world units.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0;       ///< seconds lived
  float lifetime = 1;  ///< seconds it lives
};

/// The settings and live particles, shared by an emitter and the particles it leaves behind.
struct ParticleSettings {
  float lifetime = 1;            ///< seconds
  float startSize = 0.25f;       ///< world units (diameter)
  Color startColor;              ///< colour at birth (alpha included)
  float startSpeed = 1;          ///< world units per second
  float spreadAngle = 25;        ///< degrees either side of the emission direction
  Vec2 direction{0, 1};          ///< emission direction in the emitter's local space
  float gravity = 0;             ///< world units per second², pulls towards -y
  LifetimeCurve sizeOverLifetime;          ///< multiplies startSize
  std::vector<GradientStop> colorOverLifetime;  ///< multiplies startColor; empty = white
  std::shared_ptr<const Sprite> sprite;    ///< the particle's picture (its shape); null = a small disc
};

/// Emits particles that then live in the world (they do not follow the emitter). When the emitter
/// is disabled or its object switched off it stops emitting, and the particles already alive play
/// out their lives. Simulated each frame in game time.
class ParticleEmitter : public Renderer {
 public:
  /// An emitter with its own random sequence (visual only: the game's generator is not used).
  ParticleEmitter();
  ~ParticleEmitter() override;

  /// Particles per second while emitting.
  float rateOverTime = 10;
  /// Particles per world unit the emitter travels while emitting.
  float rateOverDistance = 0;
  /// Live particles are capped at this; emission waits while it is reached.
  int maxParticles = 1000;
  ParticleSettings settings;  ///< how the particles look and move

  /// Starts and stops emission (on by default); live particles are not affected.
  void Play() { emitting_ = true; }
  void Stop() { emitting_ = false; }  ///< stops emission; the live particles play out
  /// Emitting now: playing, enabled and on an active object.
  bool IsEmitting() const { return emitting_ && IsActiveAndEnabled(); }
  /// Emits `count` particles at once.
  void Emit(int count);
  int ParticleCount() const { return static_cast<int>(particles_.size()); }  ///< live particles
  const std::vector<Particle>& Particles() const { return particles_; }  ///< the live particles, world units

  /// Advances the particles by `dt` seconds and emits what is due. OnFrame calls it.
  void Simulate(float dt);

  engine::Bounds Bounds() const override;
  void Draw(DrawList& list, const Affine2& worldToDevice) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void EmitAt(Vec2 position, float rotation);
  std::vector<Particle> particles_;
  bool emitting_ = true;
  bool havePrevious_ = false;
  Vec2 previous_;
  float timeDebt_ = 0, distanceDebt_ = 0;
  std::minstd_rand rng_;
};

/// The live particles of an emitter that was switched off, playing out their lives. It removes
/// its own object when the last one has died. Made by ParticleEmitter; not for content.
class ParticleRemnant : public Renderer {
 public:
  /// Takes over the particles and their settings.
  ParticleRemnant(std::vector<Particle> particles, ParticleSettings settings)
      : particles_(std::move(particles)), settings_(std::move(settings)) {}
  int ParticleCount() const { return static_cast<int>(particles_.size()); }  ///< still alive
  engine::Bounds Bounds() const override;
  void Draw(DrawList& list, const Affine2& worldToDevice) override;
  void OnFrame() override;

 private:
  std::vector<Particle> particles_;
  ParticleSettings settings_;
};

}  // namespace engine
