#include "content/character/Character.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/Catalogue.h"
#include "content/Layers.h"
#include "content/audio/AudioCatalogue.h"
#include "content/character/CharacterAnimation.h"
#include "content/character/CharacterLook.h"
#include "content/character/CharacterParts.h"
#include "content/ui/Palette.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/BodyPartCollision.h"
#include "game/player/FaceWalkDirection.h"
#include "game/player/FallDetector.h"
#include "game/player/RagdollAnimationController.h"
#include "game/player/WingPhysics.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Draw order of the character's pictures: far limbs and wing behind the torso, near ones in front.
enum Order : int {
  BACK_WING = 10,
  BACK_ARM = 11,
  BACK_LEG = 12,
  TORSO_ORDER = 14,
  HAIR_ORDER = 15,
  HEAD_ORDER = 16,
  FACE_ORDER = 17,
  FRONT_LEG = 18,
  FRONT_ARM = 20,
  FRONT_WING = 22,
};

// How far a wing gives on its hand either way, degrees.
constexpr float WING_GIVE = 3;
// Length of every spring in the flight pose.
constexpr float SPRING_REACH = 0.4f;

// The ragdoll's parts have the ground's surface: a little grip, almost no bounce.
engine::PhysicsMaterial& Skin() { return Assets().surface; }

engine::SpriteRenderer& Draw(GameObject& o, std::shared_ptr<const engine::Sprite> sprite, engine::Color color, int order) {
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.color = color;
  r.sortingOrder = order;
  return r;
}

// A picture on an object of its own below `parent` (no physics: it follows its parent).
GameObject& Decoration(GameObject& parent, const char* name, Vec2 at, float rotation,
                       std::shared_ptr<const engine::Sprite> sprite, engine::Color color, int order) {
  auto& o = parent.scene().CreateObject(name, &parent);
  o.transform().SetLocalPosition({at, 0});
  o.transform().SetLocalRotation(rotation);
  Draw(o, std::move(sprite), color, order);
  return o;
}

// A body part: kinematic while the character walks, its collider off until the ragdoll switch.
GameObject& Part(GameObject& parent, const char* name, Vec2 at, float mass, int layer) {
  auto& o = parent.scene().CreateObject(name, &parent);
  o.SetLayer(layer);
  o.transform().SetLocalPosition({at, 0});
  engine::RigidBodyDef d;
  d.mass = mass;
  d.isKinematic = true;
  o.AddComponent<engine::RigidBody>(d);
  return o;
}

// A limb's collider: a capsule from its origin (upper joint) down to its lower joint.
void LimbCollider(GameObject& o, float length, float width) {
  engine::CapsuleColliderDef d;
  d.size = {width, length + width};
  d.offset = {0, -length * 0.5f};
  d.material = &Skin();
  o.AddComponent<engine::CapsuleCollider>(d).SetEnabled(false);
}

void Hinge(GameObject& o, GameObject& parent, float lower, float upper) {
  engine::HingeJointDef d;
  d.connectedBody = parent.GetComponent<engine::RigidBody>();
  d.useLimits = true;
  d.lowerAngle = lower;
  d.upperAngle = upper;
  o.AddComponent<engine::HingeJoint>(d);
}

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// Where a part's spring is anchored: a lever square to the part at its joint and, on the parent,
// a point a reach away along the lever's path in the flight pose. Worked out with the part posed.
struct SpringPlan {
  GameObject* part;
  GameObject* parent;
  Vec2 anchor;           // on the part, local
  Vec2 connectedAnchor;  // on the parent, local
  float distance;
};

SpringPlan PlanSpring(GameObject& part, GameObject& parent, Vec2 lever, bool lengthenTurnsLeft = false) {
  engine::Transform& t = part.transform();
  Vec2 pivot = t.Position().xy();
  Vec2 a = t.TransformPoint({lever, 0}).xy();
  // Along the lever's path: on its counter-clockwise side turning the part counter-clockwise
  // shortens the spring, on the other side it lengthens it.
  const float side = lengthenTurnsLeft ? -1.0f : 1.0f;
  Vec2 b = a + Perp(a - pivot).Normalized() * (side * SPRING_REACH);
  return {&part, &parent, lever, parent.transform().InverseTransformPoint({b, 0}).xy(), SPRING_REACH};
}

engine::SpringJoint& AddSpring(const SpringPlan& p, const CharacterDef& def) {
  engine::SpringJointDef d;
  d.connectedBody = p.parent->GetComponent<engine::RigidBody>();
  d.anchor = p.anchor;
  d.connectedAnchor = p.connectedAnchor;
  d.autoConfigureDistance = false;
  d.distance = p.distance;
  d.frequency = def.springFrequency;
  d.dampingRatio = def.springDamping;
  return p.part->AddComponent<engine::SpringJoint>(d);
}

engine::AudioSource& HitSound(GameObject& o) {
  AudioCatalogue& audio = AudioAssets();
  engine::AudioSourceDef d;
  d.clip = audio.hit.get();
  d.output = audio.effects;
  d.volume = 0.8f;
  return o.AddComponent<engine::AudioSource>(d);
}

// The pin that makes the walking body ride on the ragdoll's torso once it flies; the jump clip
// switches it on just before the ragdoll switch.
void Pin(GameObject& root, GameObject& torso) {
  engine::HingeJointDef d;
  d.connectedBody = torso.GetComponent<engine::RigidBody>();
  d.useLimits = true;
  d.lowerAngle = 0;
  d.upperAngle = 0;
  root.AddComponent<engine::HingeJoint>(d).SetEnabled(false);
}

GameObject& Wing(GameObject& lowerArm, const char* name, const CharacterDef& def, bool front) {
  auto& o = lowerArm.scene().CreateObject(name, &lowerArm);
  o.SetLayer(def.layer);
  o.transform().SetLocalPosition({0, -def.lowerArmLength, 0});
  // The chord lies at wingAngle against the torso once the arm is in its flight pose.
  const auto flight = FlightPose(def);
  const float armTurn = front ? flight[2] + flight[3] : flight[4] + flight[5];
  o.transform().SetLocalRotation((front ? def.wingAngle : def.wingAngle - def.wingDecalage) - armTurn);
  // The hand holds the wing a little ahead of its middle; the air pushes on its centre of mass.
  const Vec2 grip{def.wingGrip, 0.8f};
  engine::RigidBodyDef rd;
  rd.mass = def.wingMass;
  o.AddComponent<engine::RigidBody>(rd);
  // A thin plate along the chord: it carries the wing's mass and meets the ground.
  engine::BoxColliderDef cd;
  cd.size = {def.wingSize.x * 0.9f, 0.06f};
  cd.offset = {(0.5f - grip.x) * def.wingSize.x, (0.75f - grip.y) * def.wingSize.y};
  cd.material = &Skin();
  o.AddComponent<engine::BoxCollider>(cd).SetEnabled(false);
  engine::HingeJointDef hd;
  hd.connectedBody = lowerArm.GetComponent<engine::RigidBody>();
  hd.useLimits = true;
  hd.lowerAngle = -WING_GIVE;
  hd.upperAngle = WING_GIVE;
  o.AddComponent<engine::HingeJoint>(hd);
  auto& wing = o.AddComponent<game::WingPhysics>();
  wing.dragCoef = def.wingDragCoef;
  wing.liftScale = def.wingLiftScale;
  Draw(o, look::Wing(def.wingSize, grip), front ? palette::FEATHER : palette::FEATHER_SHADE,
       front ? FRONT_WING : BACK_WING);
  Decoration(o, "Coverts", {}, 0, look::WingCoverts(def.wingSize, grip),
             front ? palette::FEATHER_SHADE : palette::SUIT_SHADE.WithAlpha(0.35f), (front ? FRONT_WING : BACK_WING) + 1);
  o.SetActive(false);  // grows out at the ragdoll switch
  return o;
}

}  // namespace

Character MakeCharacter(engine::Scene& scene, Vec2 position, const CharacterWiring& wiring, const CharacterDef& def) {
  engine::CreationBatch batch(scene.engine());  // hooks run once the whole tree exists, however the caller builds it

  const float legLength = def.thighLength + def.shinLength;
  const float footDrop = legLength + def.legWidth * 0.5f;  // hip to the soles

  // --- root: the walking body ---
  GameObject& root = scene.CreateObject(parts::ROOT);
  root.SetLayer(def.layer);
  root.transform().SetPosition({position.x, position.y + footDrop, 0});
  {
    engine::RigidBodyDef d;
    d.mass = def.rootMass;
    d.constraints = engine::RigidBodyConstraints::FreezeRotation;  // upright while walking
    root.AddComponent<engine::RigidBody>(d);
    engine::CapsuleColliderDef c;
    c.size = def.rootSize;
    c.offset = {0, def.rootSize.y * 0.5f - footDrop};
    root.AddComponent<engine::CapsuleCollider>(c);
    root.AddComponent<engine::Animator>(MakeCharacterAnimator(def));
  }

  // --- body parts, standing (every angle 0): the pose the hinges measure their limits from ---
  const int L = def.layer;
  const float shoulderY = def.torsoLength - 0.07f;
  GameObject& torso = Part(root, parts::TORSO, {0, 0}, def.torsoMass, L);
  {
    engine::CapsuleColliderDef c;
    c.size = {def.torsoWidth, def.torsoLength + def.torsoWidth * 0.25f};
    c.offset = {0, c.size.y * 0.5f - def.torsoWidth * 0.1f};
    c.material = &Skin();
    torso.AddComponent<engine::CapsuleCollider>(c).SetEnabled(false);
    Draw(torso, look::Torso(def.torsoLength, def.torsoWidth), palette::SUIT, TORSO_ORDER);
    Decoration(torso, "Belt", {0, def.torsoWidth * 0.12f}, 0, look::Block({def.torsoWidth * 1.02f, 0.06f}, 0.03f),
               palette::BOOT, TORSO_ORDER);
  }
  GameObject& head = Part(torso, parts::HEAD, {0, def.torsoLength}, def.headMass, L);
  {
    engine::CircleColliderDef c;
    c.radius = def.headRadius;
    c.offset = {0, def.headRadius * 1.08f};
    c.material = &Skin();
    head.AddComponent<engine::CircleCollider>(c).SetEnabled(false);
    Hinge(head, torso, -35, 35);
    const float r = def.headRadius;
    Draw(head, look::Head(r), palette::SKIN, HEAD_ORDER);
    Decoration(head, "Hair", {-r * 0.3f, r * 1.35f}, 0, look::Disc(r * 1.8f), palette::HAIR, HAIR_ORDER);
    Decoration(head, "Goggles", {r * 0.55f, r * 1.28f}, -8, look::Block({r * 0.85f, r * 0.5f}, r * 0.2f),
               palette::GOGGLES, FACE_ORDER);
    Decoration(head, "Strap", {-r * 0.1f, r * 1.3f}, -8, look::Block({r * 1.9f, r * 0.18f}, r * 0.09f), palette::INK,
               FACE_ORDER - 1);
  }
  // The far arm and leg stand a little behind the near ones, so that both show from the side.
  const float apart = def.torsoWidth * 0.12f;
  auto arm = [&](const char* upperName, const char* lowerName, bool front) -> std::pair<GameObject*, GameObject*> {
    GameObject& upper = Part(torso, upperName, {front ? 0 : -apart, shoulderY}, def.upperArmMass, L);
    LimbCollider(upper, def.upperArmLength, def.armWidth);
    Hinge(upper, torso, -140, 200);
    Draw(upper, look::Limb(def.upperArmLength, def.armWidth), front ? palette::SUIT : palette::SUIT_SHADE,
         front ? FRONT_ARM : BACK_ARM);
    GameObject& lower = Part(upper, lowerName, {0, -def.upperArmLength}, def.lowerArmMass, L);
    LimbCollider(lower, def.lowerArmLength, def.armWidth * 0.9f);
    Hinge(lower, upper, -5, 150);
    Draw(lower, look::Limb(def.lowerArmLength, def.armWidth * 0.9f), front ? palette::SUIT : palette::SUIT_SHADE,
         front ? FRONT_ARM : BACK_ARM);
    Decoration(lower, "Hand", {0, -def.lowerArmLength}, 0, look::Disc(def.armWidth * 1.25f),
               front ? palette::SKIN : palette::SKIN_SHADE, (front ? FRONT_ARM : BACK_ARM) + 1);
    return {&upper, &lower};
  };
  auto leg = [&](const char* thighName, const char* shinName, bool front) -> std::pair<GameObject*, GameObject*> {
    GameObject& thigh = Part(torso, thighName, {front ? apart : -apart, 0}, def.thighMass, L);
    LimbCollider(thigh, def.thighLength, def.legWidth);
    Hinge(thigh, torso, -60, 110);
    Draw(thigh, look::Limb(def.thighLength, def.legWidth), front ? palette::SUIT : palette::SUIT_SHADE,
         front ? FRONT_LEG : BACK_LEG);
    GameObject& shin = Part(thigh, shinName, {0, -def.thighLength}, def.shinMass, L);
    LimbCollider(shin, def.shinLength, def.legWidth * 0.9f);
    Hinge(shin, thigh, -140, 5);
    Draw(shin, look::Limb(def.shinLength, def.legWidth * 0.9f), front ? palette::SUIT : palette::SUIT_SHADE,
         front ? FRONT_LEG : BACK_LEG);
    Decoration(shin, "Boot", {def.legWidth * 0.35f, -def.shinLength - def.legWidth * 0.1f}, 0,
               look::Block({def.legWidth * 1.9f, def.legWidth * 0.8f}, def.legWidth * 0.35f), palette::BOOT,
               (front ? FRONT_LEG : BACK_LEG) + 1);
    return {&thigh, &shin};
  };
  auto [upperArmBack, lowerArmBack] = arm(parts::UPPER_ARM_BACK, parts::LOWER_ARM_BACK, false);
  auto [thighBack, shinBack] = leg(parts::THIGH_BACK, parts::SHIN_BACK, false);
  auto [thighFront, shinFront] = leg(parts::THIGH_FRONT, parts::SHIN_FRONT, true);
  auto [upperArmFront, lowerArmFront] = arm(parts::UPPER_ARM_FRONT, parts::LOWER_ARM_FRONT, true);
  GameObject* body[parts::BODY.size()] = {&torso,         &head,        upperArmFront, lowerArmFront, upperArmBack,
                                           lowerArmBack, thighFront,   shinFront,     thighBack,     shinBack};

  // --- springs: worked out in the flight pose, then the parts stand again ---
  const auto flight = FlightPose(def);
  for (std::size_t i = 0; i < parts::BODY.size(); ++i) body[i]->transform().SetLocalRotation(flight[i]);
  // Every part but the torso pulls towards its flight angle through a lever behind its joint.
  const Vec2 side{-def.springLever, 0};
  std::vector<SpringPlan> plans = {
      PlanSpring(head, torso, {-def.springLever, def.headRadius}),  PlanSpring(*upperArmFront, torso, side),
      PlanSpring(*lowerArmFront, *upperArmFront, side, true),   PlanSpring(*upperArmBack, torso, side),
      PlanSpring(*lowerArmBack, *upperArmBack, side, true),     PlanSpring(*thighFront, torso, side),
      PlanSpring(*shinFront, *thighFront, side),          PlanSpring(*thighBack, torso, side),
      PlanSpring(*shinBack, *thighBack, side),
  };
  for (GameObject* part : body) part->transform().SetLocalRotation(0);
  std::vector<engine::SpringJoint*> springs;
  for (const SpringPlan& p : plans) springs.push_back(&AddSpring(p, def));

  // --- wings on the hands, folded away until the switch ---
  GameObject& wingBack = Wing(*lowerArmBack, parts::WING_BACK, def, false);
  GameObject& wingFront = Wing(*lowerArmFront, parts::WING_FRONT, def, true);

  // --- the controller and the ragdoll switch on the root ---
  auto& controller = root.AddComponent<game::PlayerController>();
  controller.ControlsManager = wiring.controls;
  controller.isFlying = wiring.isFlying;
  controller.speed = def.walkSpeed;
  controller.firstTorque = def.firstTorque;
  controller.stabilizeTorque = def.stabilizeTorque;
  controller.impulse = def.impulse;
  controller.springControlScale = def.springControlScale;
  // The vertical control bends the front elbow: +1 lengthens its spring, which turns the front
  // wing nose up against the back one, so the whole body pitches up and climbs, slowing; -1 turns
  // it nose down into a dive. Both elbows alike would only turn the body against its wings.
  controller.springsToControl = {springs[2]};
  auto& ragdoll = root.AddComponent<game::RagdollAnimationController>();
  for (GameObject* part : body) ragdoll.bodyParts.emplace_back(part);
  // The wings leave with the body's speed too (their bodies are made when they switch on).
  ragdoll.bodyParts.emplace_back(wingBack);
  ragdoll.bodyParts.emplace_back(wingFront);
  ragdoll.wings = {wingBack, wingFront};
  Pin(root, torso);
  // It faces the way it walks: the whole drawn body below the torso is mirrored.
  auto& facing = root.AddComponent<game::FaceWalkDirection>();
  facing.player = controller;
  facing.body = torso;
  // A walk off an edge is a fall that ends the run, not a drop onto whatever lies below.
  auto& fall = root.AddComponent<game::FallDetector>();
  fall.player = controller;
  fall.feet = footDrop;
  fall.groundMask = 1u << GROUND_LAYER;
  if (wiring.onFell) fall.OnFell.Wire(wiring.onFell);

  // --- every body part can be hurt: the first hit lets the whole body go limp ---
  for (GameObject* part : body) {
    auto& hurt = part->AddComponent<game::BodyPartCollision>();
    for (GameObject* other : body)
      if (other != &torso) hurt.bodyPartsToDisable.emplace_back(other);
    hurt.isDeadVariable = wiring.isDead;
    if (wiring.onPlayerDied) hurt.OnPlayerDied.Wire(wiring.onPlayerDied);
    HitSound(*part);
  }
  // --- the parts of one character never meet: one collision group for all its shapes ---
  if (auto* world = engine::PhysicsWorld::Current()) {
    const int group = world->NewCollisionGroup();
    for (auto* c : root.GetComponentsInChildren<engine::Collider>(true)) c->SetCollisionGroup(group);
  }
  // The wind follows the body's speed from the jump on (the root stays simulated throughout; the
  // parts are carried until the switch): silent at a walk, louder and higher as the glide speeds
  // up. On an object of its own below the torso: the torso's own source is its hit sound.
  auto& wind = AddWindSound(scene.CreateObject("Wind", &torso));
  wind.target = root.GetComponent<engine::RigidBody>();
  wind.minSpeed = def.walkSpeed + 0.5f;
  wind.maxSpeed = def.walkSpeed + 13;

  return {&root, &torso, &controller};
}

}  // namespace content
