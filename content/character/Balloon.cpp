/*
 * Builds a balloon as a root object, which holds the trigger, sound, animator and game components,
 * with a child that carries the pictures. The animation clips move, scale and fade that child, so
 * the trigger on the root keeps its place and size. One animator controller serves all balloons:
 * its clips hold no balloon of their own and look up the child of whichever object they are
 * handed.
 */
#include <cmath>
#include <memory>

#include "content/audio/AudioCatalogue.h"
#include "content/character/Character.h"
#include "content/character/CharacterLook.h"
#include "content/ui/Palette.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/BalloonCollider.h"
#include "game/player/BalloonControl.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float RADIUS = 0.38f;   // the trigger, world units
constexpr float POP_TIME = 0.18f; // the burst, seconds
constexpr int ORDER = 8;          // behind the character

// Every picture of the balloon lives on its child "Shape", so the animation can bob and burst it
// while the trigger stays put.
GameObject* Shape(GameObject& balloon) {
  // Searches direct children by name, so the name must stay the same as the one MakeBalloon gives.
  // The clips check for null and then do nothing.
  for (engine::Transform* t : balloon.transform().Children())
    if (t->gameObject().Name() == "Shape") return &t->gameObject();
  return nullptr;
}

std::shared_ptr<const engine::AnimatorController> BalloonAnimator() {
  // Built on the first call and shared from then on; this works because the track functions
  // capture nothing.
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    constexpr const char* POPPED = game::BalloonCollider::POPPED_PARAMETER;
    c->parameters = {{POPPED, engine::AnimatorParameterType::Bool}};
    // Floating: a slow bob.
    auto bob = std::make_shared<engine::AnimationClip>();
    bob->name = "Float";
    bob->length = 2.4f;
    bob->loop = true;
    // The first and last keys are both 0, so the bob loops without a jump; it peaks at 0.12 units
    // halfway, at 1.2 s.
    bob->tracks.push_back({engine::Curve({{0, 0, 0, 0}, {1.2f, 0.12f, 0, 0}, {2.4f, 0, 0, 0}}),
                           [](GameObject& b, float y) {
                             if (GameObject* s = Shape(b)) s->transform().SetLocalPosition({0, y, 0});
                           }});
    // Popped: it swells and vanishes, then the balloon is removed.
    auto pop = std::make_shared<engine::AnimationClip>();
    pop->name = "Pop";
    pop->length = POP_TIME;
    pop->tracks.push_back({engine::Curve::Linear(0, 1, POP_TIME, 1.6f), [](GameObject& b, float k) {
                             if (GameObject* s = Shape(b)) s->transform().SetLocalScale({k, k, 1});
                           }});
    // The fade runs over the same time as the swelling and reaches every picture below the child,
    // however many there are.
    pop->tracks.push_back({engine::Curve::Linear(0, 1, POP_TIME, 0), [](GameObject& b, float a) {
                             if (GameObject* s = Shape(b))
                               for (auto* r : s->GetComponentsInChildren<engine::SpriteRenderer>())
                                 r->color = r->color.WithAlpha(a);
                           }});
    // Placed at the clip's very end, so the balloon is still there while the burst plays; an
    // earlier time would cut it short.
    pop->events.push_back({POP_TIME, game::BalloonControl::DESTROY_OPERATION});
    // The transition finds its target by name, so "Pop" must match the state below. That state has
    // no transitions: a popped balloon never floats again.
    c->states.push_back({"Float", bob, 1, {{"Pop", {{POPPED, engine::ConditionMode::If}}}}});
    c->states.push_back({"Pop", pop, 1, {}});
    return c;
  }();
  return controller;
}

}  // namespace

GameObject& MakeBalloon(engine::Scene& scene, Vec2 position, engine::Ref<game::BoolVariable> isDead) {
  // Holds back the components' hooks until the function ends, so they find the children and the
  // fields that are set after AddComponent.
  engine::CreationBatch batch(scene.engine());
  GameObject& balloon = scene.CreateObject("Balloon");
  balloon.transform().SetPosition({position, 0});
  engine::CircleColliderDef c;
  c.radius = RADIUS;
  c.isTrigger = true;
  balloon.AddComponent<engine::CircleCollider>(c);

  // Its colour follows where it floats, so a row of balloons is never all one colour.
  static constexpr engine::Color colours[] = {palette::BALLOON_RED, palette::BALLOON_YELLOW, palette::BALLOON_GREEN};
  // At (5, 2) the sum is 5.3, floored to 5, and 5 % 3 picks green. The abs matters left of the
  // origin, where a negative remainder would index before the array. The divisor must match the
  // number of colours.
  const int pick = static_cast<int>(std::abs(std::floor(position.x * 0.9f + position.y * 0.4f))) % 3;
  GameObject& shape = scene.CreateObject("Shape", &balloon);
  // Each picture is a child of the shape, so one position or scale set there carries them all.
  auto draw = [&](const char* name, Vec2 at, std::shared_ptr<const engine::Sprite> sprite, engine::Color colour, int order) {
    GameObject& o = scene.CreateObject(name, &shape);
    o.transform().SetLocalPosition({at, 0});
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.color = colour;
    r.sortingOrder = order;
  };
  engine::SpriteDef body;
  body.kind = engine::SpriteKind::Circle;
  // Taller than wide, about 0.68 by 0.84 units. The size is in pixels, hence the factor;
  // pixelsPerUnit brings it back to world units.
  body.size = Vec2{RADIUS * 1.8f, RADIUS * 2.2f} * look::PPU;
  body.pixelsPerUnit = look::PPU;
  body.name = "Balloon";
  // The string has the lowest order, so body and knot cover its upper end; the shine goes on top.
  draw("String", {0, -RADIUS * 1.6f}, look::Block({0.02f, RADIUS * 1.3f}, 0.01f), palette::STRING, ORDER);
  draw("Body", {0, 0}, engine::Sprite::Create(body), colours[pick], ORDER + 1);
  draw("Knot", {0, -RADIUS * 1.1f}, look::Disc(0.09f), colours[pick], ORDER + 1);
  draw("Shine", {-RADIUS * 0.35f, RADIUS * 0.45f}, look::Block({0.1f, 0.2f}, 0.05f), palette::CLOUD.WithAlpha(0.7f),
       ORDER + 2);

  AudioCatalogue& audio = AudioAssets();
  engine::AudioSourceDef sound;
  // The source gets only its output here; the pop sound is handed to the collider component below.
  sound.output = audio.effects;
  balloon.AddComponent<engine::AudioSource>(sound);
  auto& animator = balloon.AddComponent<engine::Animator>(BalloonAnimator());
  auto& pop = balloon.AddComponent<game::BalloonCollider>();
  pop.animator = animator;
  // Passes the address of the catalogue's own event, so the catalogue has to outlive the balloon.
  pop.audioEvent = &audio.balloonPop;
  pop.IsDeadVariable = isDead;
  balloon.AddComponent<game::BalloonControl>();
  return balloon;
}

}  // namespace content
