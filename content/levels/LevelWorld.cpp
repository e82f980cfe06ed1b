/*
 * Turns a LevelDef into scene objects and measures the space it takes. MakeLevelWorld builds the
 * ground, then the obstacles, the balloon group, the goal and the limit areas; the helpers above
 * it each make one kind of thing and share Draw for sprites and TriggerBox for areas that only
 * detect entry. What happens on a touch comes in through the wiring, whose callbacks are copied
 * into the objects' events. MeasureLevel works from the definition alone and needs no scene.
 */
#include "content/levels/LevelWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Catalogue.h"
#include "content/Layers.h"
#include "content/character/Character.h"
#include "content/character/CharacterLook.h"
#include "content/ui/Palette.h"
#include "content/world/TerrainBlock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShape.h"
#include "game/player/BalloonCollider.h"
#include "game/world/BackAndForth.h"
#include "game/world/EndTriggerScript.h"
#include "game/world/LimitArea.h"

namespace content {

using engine::GameObject;
using engine::Vec2;

namespace {

// Draw orders: the ground at 0 like every other ground, obstacles in front of it, the goal's glow
// behind the character (which draws from 10 up).
constexpr int TRACK_ORDER = 1;
constexpr int OBSTACLE_ORDER = 2;
constexpr int GOAL_ORDER = 4;

void Draw(GameObject& o, std::shared_ptr<const engine::Sprite> sprite, engine::Color color, int order) {
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.color = color;
  r.sortingOrder = order;
}

// A faint bar along a moving obstacle's way, so the player sees where it goes.
void Track(engine::Scene& scene, Vec2 from, Vec2 to, float width) {
  const Vec2 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A way of no length has no direction to draw.
  if (length <= 0) return;
  auto& o = scene.CreateObject("Track");
  o.transform().SetPosition({(from + to) * 0.5f, 0});
  o.transform().SetRotation(std::atan2(d.y, d.x) * 57.29578f);
  // The bar is one width longer than the way, so its rounded ends are centred on the two end
  // points. From (0,0) to (3,4) with width 0.4 it is 5.4 long, centred at (1.5,2) and turned about
  // 53 degrees.
  Draw(o, look::Block({length + width, width}, width / 2), palette::TRACK, TRACK_ORDER);
}

void Obstacle(engine::Scene& scene, const ObstacleDef& def) {
  auto& o = scene.CreateObject("Obstacle");
  // On the ground layer: the score counter and the bot see it as something to keep clear of.
  o.SetLayer(GROUND_LAYER);
  o.transform().SetPosition({def.position, 0});
  const bool box = def.shape == ObstacleShape::Box;
  if (box) o.transform().SetRotation(def.rotation);
  // The definition's position is one end of the way and moves->to is the other. The body is
  // kinematic because the mover sets the path, not forces.
  if (def.moves) {
    engine::RigidBodyDef body;
    body.isKinematic = true;
    o.AddComponent<engine::RigidBody>(body);
    auto& mover = o.AddComponent<game::BackAndForth>();
    mover.to = def.moves->to;
    mover.period = def.moves->period;
    // Both cases give 40% of the smaller extent: a 2 by 1 box and a circle of radius 0.5 each get
    // a track 0.4 wide.
    Track(scene, def.position, def.moves->to, box ? std::min(def.size.x, def.size.y) * 0.4f : def.radius * 0.8f);
  }
  // A darker rim under a lighter face.
  constexpr float RIM = 0.08f;
  // The face is a child, so it follows the obstacle's movement and rotation; the collider sits on
  // the parent and covers the rim too.
  auto& face = scene.CreateObject("Face", &o);
  if (box) {
    engine::BoxColliderDef c;
    c.size = def.size;
    c.material = &Assets().surface;
    o.AddComponent<engine::BoxCollider>(c);
    // The radius may not exceed half of either side: a box 0.2 wide gets corners of 0.1 instead of
    // 0.15.
    const float corner = std::min({0.15f, def.size.x / 2, def.size.y / 2});
    Draw(o, look::Block(def.size, corner), palette::ROCK_EDGE, OBSTACLE_ORDER);
    // A box 1 wide gets a face of 0.84. The lower bound keeps the face's size positive when the
    // box is thinner than its two rims.
    Draw(face, look::Block({std::max(def.size.x - 2 * RIM, RIM), std::max(def.size.y - 2 * RIM, RIM)}, corner),
         palette::ROCK, OBSTACLE_ORDER + 1);
  } else {
    engine::CircleColliderDef c;
    c.radius = def.radius;
    c.material = &Assets().surface;
    o.AddComponent<engine::CircleCollider>(c);
    Draw(o, look::Disc(def.radius * 2), palette::ROCK_EDGE, OBSTACLE_ORDER);
    Draw(face, look::Disc(std::max(def.radius * 2 - 2 * RIM, RIM)), palette::ROCK, OBSTACLE_ORDER + 1);
  }
}

// A trigger box of `size` centred at `position`.
GameObject& TriggerBox(engine::Scene& scene, const char* name, Vec2 position, Vec2 size) {
  auto& o = scene.CreateObject(name);
  o.transform().SetPosition({position, 0});
  engine::BoxColliderDef c;
  c.size = size;
  c.isTrigger = true;
  o.AddComponent<engine::BoxCollider>(c);
  return o;
}

// The goal: a glowing column the size of its trigger, a pole with a pennant at its right edge.
GameObject& Goal(engine::Scene& scene, const GoalDef& def, const LevelWorldWiring& wiring) {
  GameObject& o = TriggerBox(scene, "Goal", def.position, def.size);
  o.SetTag("target");
  engine::SpriteDef glow;
  glow.kind = engine::SpriteKind::Gradient;
  glow.name = "GoalGlow";
  // Size in pixels: at 20 pixels per unit the glow comes out exactly as large as the trigger.
  glow.size = def.size * 20;
  glow.pixelsPerUnit = 20;
  glow.stops = {{0, palette::GOAL_GLOW}, {1, palette::GOAL_GLOW.WithAlpha(0)}};
  Draw(o, engine::Sprite::Create(glow), engine::Color{1, 1, 1, 1}, GOAL_ORDER);

  constexpr float POLE_WIDTH = 0.12f;
  auto& pole = scene.CreateObject("Pole", &o);
  pole.transform().SetLocalPosition({def.size.x / 2, 0, 0});
  Draw(pole, look::Block({POLE_WIDTH, def.size.y}, POLE_WIDTH / 2), palette::POLE, GOAL_ORDER + 1);
  // A goal 4 high gets a pennant 0.88 long; one 10 high would get 2.2 and is held at 1.6.
  const float flagSize = std::clamp(def.size.y * 0.22f, 0.5f, 1.6f);
  engine::SpriteDef pennant;
  pennant.kind = engine::SpriteKind::Polygon;
  pennant.name = "Pennant";
  pennant.size = {100, 70};
  pennant.points = {{0, 0}, {100, 35}, {0, 70}};
  // The 100 pixel length maps to flagSize units. The pivot at the middle of the left edge lets the
  // pennant be placed by the point where it meets the pole.
  pennant.pixelsPerUnit = 100 / flagSize;
  pennant.pivot = {0, 0.5f};
  auto& flag = scene.CreateObject("Pennant", &pole);
  // The pennant is 0.7 flagSize high, so a centre 0.4 flagSize below the pole's top leaves a gap
  // of 0.05 flagSize above it.
  flag.transform().SetLocalPosition({POLE_WIDTH / 2, def.size.y / 2 - flagSize * 0.4f, 0});
  Draw(flag, engine::Sprite::Create(pennant), palette::DANGER, GOAL_ORDER + 2);

  auto& end = o.AddComponent<game::EndTriggerScript>();
  end.IsDeadVariable = wiring.isDead;
  // Calling an empty std::function throws, so a callback that was not given is left unwired.
  if (wiring.goalReached) end.CollisionEvent.Wire(wiring.goalReached);
  return o;
}

}  // namespace

// The outline needs at least one point, since front() and back() are read unchecked, and its
// points must run from left to right for the shape to close clockwise. The underside is flat: with
// a lowest point at -1 and a depth of 3 it lies at -4 along the whole stretch.
GameObject& MakeOutlineGround(engine::Scene& scene, const GroundDef& ground) {
  auto& o = scene.CreateObject("Ground");
  o.SetLayer(GROUND_LAYER);
  o.SetTag("Ground");
  float lowest = ground.outline.front().y;
  for (Vec2 p : ground.outline) lowest = std::min(lowest, p.y);
  const float bottom = lowest - ground.depth;

  // Clockwise from the bottom left: up the left side, along the top, down the right side.
  auto& shape = o.AddComponent<engine::SpriteShape>();
  engine::Spline& spline = shape.spline();
  spline.InsertPointAt(0, {ground.outline.front().x, bottom, 0});
  for (Vec2 p : ground.outline) spline.InsertPointAt(spline.GetPointCount(), {p, 0});
  spline.InsertPointAt(spline.GetPointCount(), {ground.outline.back().x, bottom, 0});
  SetGroundLook(shape);

  engine::PolygonColliderDef collider;
  collider.material = &Assets().surface;
  o.AddComponent<engine::PolygonCollider>(collider);
  return o;
}

// Children without a BalloonCollider are ignored, and a group with no balloons counts as
// collected.
bool AllCollected(const GameObject& collectables) {
  for (const engine::Transform* child : collectables.transform().Children()) {
    const auto* balloon = child->gameObject().GetComponent<game::BalloonCollider>();
    if (balloon && !balloon->collided) return false;
  }
  return true;
}

LevelExtent MeasureLevel(const LevelDef& level) {
  // Starting from the start point rather than from zero keeps the world's origin out of the box
  // unless something of the level reaches it.
  LevelExtent e{level.start, level.start};
  auto add = [&e](Vec2 centre, Vec2 half) {
    e.min = {std::min(e.min.x, centre.x - half.x), std::min(e.min.y, centre.y - half.y)};
    e.max = {std::max(e.max.x, centre.x + half.x), std::max(e.max.y, centre.y + half.y)};
  };
  for (const GroundDef& g : level.ground) {
    float lowest = g.outline.front().y;
    for (Vec2 p : g.outline) {
      add(p, {});
      lowest = std::min(lowest, p.y);
    }
    // One corner is enough for the underside, because the outline's points have already set the
    // horizontal range.
    add({g.outline.front().x, lowest - g.depth}, {});
  }
  for (const ObstacleDef& o : level.obstacles) {
    // A turned box reaches no farther than its half diagonal.
    const float reach = o.shape == ObstacleShape::Box ? 0.5f * std::hypot(o.size.x, o.size.y) : o.radius;
    add(o.position, {reach, reach});
    // Boxes around both ends also enclose the straight line between them.
    if (o.moves) add(o.moves->to, {reach, reach});
  }
  for (const CollectableDef& c : level.collectables) add(c.position, {});
  add(level.goal.position, level.goal.size * 0.5f);
  for (const AreaDef& a : level.limits) add(a.position, a.size * 0.5f);
  return e;
}

LevelWorld MakeLevelWorld(engine::Scene& scene, const LevelDef& level, const LevelWorldWiring& wiring) {
  LevelWorld world;
  for (const GroundDef& g : level.ground) MakeOutlineGround(scene, g);
  for (const ObstacleDef& o : level.obstacles) Obstacle(scene, o);

  // The group is made even when the level has no balloons, so the returned pointer is always set.
  // The scene owns the object; LevelWorld only points to it.
  world.collectables = &scene.CreateObject("Collectables");
  for (const CollectableDef& c : level.collectables) {
    GameObject& balloon = MakeBalloon(scene, c.position, wiring.isDead);
    balloon.transform().SetParent(&world.collectables->transform());
    balloon.SetTag("target");
    if (wiring.collected)
      balloon.GetComponent<game::BalloonCollider>()->CollisionEvent.Wire([collected = wiring.collected, share = c.score] {
        collected(share);
      });
  }
  world.goal = &Goal(scene, level.goal, wiring);

  for (const AreaDef& a : level.limits) {
    GameObject& limit = TriggerBox(scene, "LimitArea", a.position, a.size);
    // Without a callback the area remains a plain trigger box with no script.
    if (wiring.limitEntered) limit.AddComponent<game::LimitArea>().OnTriggered.Wire(wiring.limitEntered);
  }
  return world;
}

}  // namespace content
