// The world sandbox as a player meets it: the character jumping off
// the ledge and flying over ground that keeps coming, with a following camera, background layers,
// the equipped trail, arrows to the stars, and a limit area that ends the run, shakes the camera
// and starts it over.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "engine/physics/Physics.h"
#include "content/Layers.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SaveSystem.h"
#include "game/player/PlayerController.h"
#include "game/world/CameraFollow.h"
#include "game/world/CameraShake.h"
#include "game/world/FlareCanvasController.h"
#include "game/world/IndicatorsScript.h"
#include "game/world/LimitArea.h"
#include "game/world/ParallaxScript.h"
#include "game/world/SmokeEmiterScript.h"
#include "game/world/TerrainScript.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "game/world/Collectable.h"
#include "game/audio/SoundController.h"
#include "content/audio/AudioCatalogue.h"
#include "tests/support/GameTest.h"

namespace {

constexpr float DT = 1.0f / 60;

class WorldSceneTest : public testsupport::GameTest {
 protected:
  WorldSceneTest() {
    engine::Screen::SetSize(1280, 720);
    engine::Random::Seed(1);  // the same hills every time
    content::RegisterScenes(E().Scenes());
  }
  ~WorldSceneTest() override {
    content::Assets().smokeShop.equippedItem = 0;
    content::Assets().autopilot.SetValue(false);
  }

  engine::Scene& Active() { return *E().Scenes().ActiveScene(); }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (auto& o : Active().Objects())
      for (T* c : o->GetComponents<T>()) out.push_back(c);
    return out;
  }
  game::CameraFollow& Follow() { return *engine::Camera::Main()->GetComponent<game::CameraFollow>(); }
  game::PlayerController& Player() { return *All<game::PlayerController>().at(0); }

  // Walks to the ledge's edge and jumps; returns once the character flies.
  void LaunchFromTheLedge() {
    engine::Input::SetAxis("Horizontal", 1);
    Frames(30, DT);
    engine::Input::SetAxis("Jump", 1);
    Frames(1, DT);
    engine::Input::SetAxis("Jump", 0);
    engine::Input::SetAxis("Horizontal", 0);
    for (int i = 0; i < 180 && Player().currentPlayerStatus != game::PlayerController::PlayerStatus::Flying; ++i)
      Frames(1, DT);
    ASSERT_EQ(Player().currentPlayerStatus, game::PlayerController::PlayerStatus::Flying);
  }
};

// Space drives the "Jump" axis, as the game's bindings have the keyboard do it.
struct SpaceJumps : engine::InputDevice {
  void Poll() override { Follow(); }
  void ForgetHeld() override { Follow(); }
  void Follow() { engine::Input::SetAxis("Jump", engine::Input::GetKey(engine::Key::Space) ? 1.0f : 0.0f); }
};

TEST_F(WorldSceneTest, AKeyHeldFromTheSceneBeforeDoesNotLaunchTheCharacter) {
  SpaceJumps keyboard;
  input.SetDevice(&keyboard);
  E().Scenes().LoadScene(content::FIRST_SCENE);
  Frames(3, DT);
  // Space pressed on the screen before, held while the sandbox loads.
  engine::Input::SetKey(engine::Key::Space, true);
  Frames(1, DT);
  E().Scenes().LoadScene(content::WORLD_TEST_SCENE);
  Frames(30, DT);
  ASSERT_EQ(Active().Name(), content::WORLD_TEST_SCENE);
  EXPECT_EQ(Player().currentPlayerStatus, game::PlayerController::PlayerStatus::Walking)
      << "not before the player sees the ledge";
  engine::Input::SetKey(engine::Key::Space, false);
  Frames(1, DT);
  // Pressed again in the sandbox, it jumps.
  engine::Input::SetKey(engine::Key::Space, true);
  Frames(2, DT);
  engine::Input::SetKey(engine::Key::Space, false);
  EXPECT_NE(Player().currentPlayerStatus, game::PlayerController::PlayerStatus::Walking);
  input.SetDevice(nullptr);
}

TEST_F(WorldSceneTest, FiveSecondsOfFlightOverEndlessGround) {
  // Started straight into the sandbox, the game still loads the save: its third trail shows.
  game::PlayerData saved;
  saved.resetPlayerDataDoneOnVersion = saved.resetShopsDoneOnVersion = saved.resetNameCooldownOnVersion =
      engine::Application::Version();
  saved.equippedStoreItems = std::vector<std::int32_t>{2};
  saved.ownedStoreItems = std::vector<std::vector<bool>>{{true, false, true, false}};
  game::SaveSystem::SavePlayerData(saved);
  E().Scenes().LoadScene(content::WORLD_TEST_SCENE);
  Frames(1, DT);
  auto& follow = Follow();
  engine::GameObject& body = *follow.objectToFollow;
  const float startSize = follow.initialCameraSize;
  engine::GameObject* sky = Active().Find("SkyLayer");
  ASSERT_NE(sky, nullptr);
  auto skyOnScreen = [sky] {
    return sky->transform().Position().xy() - engine::Camera::Main()->transform().Position().xy();
  };
  const engine::Vec2 skyAt = skyOnScreen();
  content::Assets().autopilot.SetValue(true);  // a steered glide, long enough
  LaunchFromTheLedge();
  const float startX = body.transform().Position().x;
  Frames(300, DT);
  ASSERT_FALSE(content::Assets().isDead.Value()) << "still in the air after five seconds";

  // Flew far, with the camera on it and wider than at rest.
  EXPECT_GT(body.transform().Position().x - startX, 40);
  EXPECT_EQ(engine::Camera::Main()->transform().Position(), body.transform().Position() + follow.offset);
  EXPECT_GT(engine::Camera::Main()->OrthographicSize(), startSize + 1);

  // The ground is under the body and well ahead of it, and the blocks follow the body.
  auto blocks = All<game::TerrainScript>();
  ASSERT_EQ(blocks.size(), 2u);
  for (auto* b : blocks) EXPECT_EQ(b->target.get(), &body);
  const std::uint32_t ground = 1u << content::GROUND_LAYER;
  for (float ahead : {0.0f, 20.0f, 40.0f})
    EXPECT_TRUE(engine::Physics::Raycast({body.transform().Position().x + ahead, 60}, {0, -1}, 120, ground)) << ahead;

  // At least three layers scroll with the main camera.
  auto layers = All<game::ParallaxScript>();
  EXPECT_GE(layers.size(), 3u);
  for (auto* l : layers) EXPECT_EQ(l->cam.get(), engine::Camera::Main());
  // The sky takes all of the camera's movement: it stands still on screen for the camera as drawn.
  EXPECT_NEAR(skyOnScreen().x, skyAt.x, 1e-3f);
  EXPECT_NEAR(skyOnScreen().y, skyAt.y, 1e-3f);

  // Only the equipped trail is on, and it left smoke behind.
  auto trails = All<game::SmokeEmiterScript>();
  ASSERT_EQ(trails.size(), 1u);
  ASSERT_EQ(trails[0]->emiters.size(), content::Assets().smokeShop.items.size());
  for (std::size_t i = 0; i < trails[0]->emiters.size(); ++i)
    EXPECT_EQ(trails[0]->emiters[i]->ActiveSelf(), i == 2) << i;
  EXPECT_GT(trails[0]->emiters[2]->GetComponent<engine::ParticleEmitter>()->ParticleCount(), 20);
  EXPECT_TRUE(trails[0]->transform().IsChildOf(body.transform()));

  // An arrow per star; the ones near and off screen are showing.
  auto arrows = All<game::IndicatorsScript>();
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0]->anchor.get(), &body);
  EXPECT_GE(arrows[0]->pointers.size(), 3u);
  int showing = 0;
  for (auto& p : arrows[0]->pointers) showing += p->ActiveSelf();
  EXPECT_GE(showing, 1);

  // The flare lies on the line from the sun, where it is drawn, through the centre.
  auto flares = All<game::FlareCanvasController>();
  ASSERT_EQ(flares.size(), 1u);
  engine::GameObject* sun = Active().Find("Sun");
  ASSERT_NE(sun, nullptr);
  engine::Vec2 sunInFlare;
  const engine::Camera* cam = engine::Camera::Main();
  ASSERT_TRUE(engine::ScreenPointToLocalPointInRectangle(
      *flares[0]->canvas, cam->WorldToScreenPoint(sun->transform().Position()).xy(), cam, sunInFlare));
  EXPECT_NE(flares[0]->pos1, (engine::Vec2{}));
  EXPECT_NEAR(flares[0]->pos1.x, sunInFlare.x, 0.01f);
  EXPECT_NEAR(flares[0]->pos1.y, sunInFlare.y, 0.01f);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

TEST_F(WorldSceneTest, StarsAreCollectedWithASoundAndACountAndNoArrowPointsBackAtOnePassed) {
  E().Scenes().LoadScene(content::WORLD_TEST_SCENE);
  Frames(1, DT);
  auto stars = All<game::Collectable>();
  ASSERT_EQ(stars.size(), 7u);
  auto* count = Active().Find("Stars")->GetComponent<engine::TextLabel>();
  EXPECT_EQ(count->Text(), "★ 0 / 7");
  LaunchFromTheLedge();
  engine::GameObject& body = *Follow().objectToFollow;

  // One in the body's way is collected: it goes, sounds and counts.
  auto* rb = body.GetComponent<engine::RigidBody>();
  stars[0]->transform().SetPosition({body.transform().Position().xy() + rb->Velocity() * 0.05f, -1});
  Frames(6, DT);
  EXPECT_TRUE(stars[0]->collided);
  EXPECT_FALSE(stars[0]->gameObject().ActiveSelf());
  EXPECT_EQ(count->Text(), "★ 1 / 7");
  EXPECT_TRUE(game::SoundController::Instance()->IsPlaying(content::STAR_SOUND));

  // One left behind goes once it is off the view, and takes its arrow along.
  const engine::Camera& cam = *engine::Camera::Main();
  const float left = cam.ViewportToWorldPoint({0, 0.5f, 0}).x;
  game::Collectable* behind = stars.back();
  behind->transform().SetPosition({left - 3, body.transform().Position().y, -1});
  Frames(2, DT);
  EXPECT_FALSE(behind->gameObject().ActiveSelf());
  EXPECT_FALSE(behind->collided);
  EXPECT_EQ(count->Text(), "★ 1 / 7");

  // Through the rest of the glide every arrow shown points ahead, never back.
  auto* arrows = All<game::IndicatorsScript>().at(0);
  int shown = 0;
  for (int i = 0; i < 240 && !content::Assets().isDead.Value(); ++i) {
    Frames(1, DT);
    for (auto& p : arrows->pointers) {
      if (!p->ActiveSelf()) continue;
      ++shown;
      EXPECT_GT(std::cos(p->transform().LocalRotation() * engine::DEG2RAD), 0) << "at frame " << i;
    }
  }
  EXPECT_GT(shown, 0);

  // The lens flare lies under every other canvas.
  auto canvases = All<engine::Canvas>();
  auto* flare = Active().Find("LensFlare")->GetComponent<engine::Canvas>();
  for (auto* c : canvases) {
    if (c == flare) continue;
    EXPECT_LT(flare->sortingOrder, c->sortingOrder) << c->gameObject().Name();
  }
}

TEST_F(WorldSceneTest, EachRunHasItsOwnHillsAndTheSameSeedGivesTheSameOnes) {
  // The top edge of the first block, from the noise its run starts at.
  auto hills = [&](std::uint64_t seed) {
    engine::Random::Seed(seed);
    E().Scenes().LoadSceneNow(content::WORLD_TEST_SCENE, engine::LoadSceneMode::Single);
    std::vector<float> heights;
    const engine::Spline& edge = All<game::TerrainScript>().at(0)->shape->spline();
    for (int i = 0; i < edge.GetPointCount(); ++i) heights.push_back(edge.GetPosition(i).y);
    return heights;
  };
  const auto first = hills(1);
  EXPECT_EQ(hills(1), first);
  EXPECT_NE(hills(2), first);
  EXPECT_NE(hills(3), hills(2));
}

TEST_F(WorldSceneTest, FallingThroughTheGroundEndsTheRunAndShakesTheCamera) {
  E().Scenes().LoadScene(content::WORLD_TEST_SCENE);
  Frames(30, DT);
  engine::GameObject& root = Player().gameObject();
  auto* shake = engine::Camera::Main()->GetComponent<game::CameraShake>();
  ASSERT_NE(shake, nullptr);
  EXPECT_FALSE(content::Assets().isDead.Value());
  // Below the ground, into the limit area under it.
  const auto* block = All<game::TerrainScript>().at(0);
  root.GetComponent<engine::RigidBody>()->SetPosition({root.transform().Position().x, -block->size / 2.0f - 6});
  Frames(2, DT);
  EXPECT_TRUE(content::Assets().isDead.Value());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "LimitArea Collided!"), 1);
  EXPECT_GE(log.Count(engine::LogLevel::Info, "Event raised! PlayerDied"), 1);
  EXPECT_TRUE(shake->shouldShake);

  // Two seconds later the run starts over, alive.
  Frames(125, DT);
  EXPECT_FALSE(content::Assets().isDead.Value());
  EXPECT_EQ(Player().currentPlayerStatus, game::PlayerController::PlayerStatus::Walking);
}

TEST_F(WorldSceneTest, TheFrameShowsSkyAboveAndGrassyGroundBelow) {
  E().Scenes().LoadScene(content::WORLD_TEST_SCENE);
  Frames(1, DT);
  LaunchFromTheLedge();
  Frames(240, DT);
  engine::OffscreenDevice dev(1280, 720);
  engine::SceneRenderer::Render(dev);
  auto img = dev.ReadPixels();
  int sky = 0, grass = 0, ground = 0;
  for (int y = 0; y < 720; y += 4)
    for (int x = 0; x < 1280; x += 4) {
      engine::Color c = engine::Texture::Unpack(img.At(x, y));
      if (y < 200 && c.b > c.r + 0.1f && c.b > 0.6f) ++sky;
      if (c.g > c.r + 0.15f && c.g > c.b + 0.15f) ++grass;
      if (y > 500 && c.r > c.g + 0.05f && c.g > c.b) ++ground;
    }
  EXPECT_GT(sky, 3000);    // most of the top band
  EXPECT_GT(grass, 200);   // the grass edge and the hills
  EXPECT_GT(ground, 1500); // earth across the bottom
}

}  // namespace
