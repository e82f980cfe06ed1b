// The menus as a player goes through them: from the title to the menu by any press, the tutorial
// once, the menu's screens by keys and by pointer, the level list with its stars and locks, the
// settings kept, the shop's purchases saved, and the menu music going on from scene to scene.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "content/ui/Palette.h"
#include "content/world/SmokeTrails.h"
#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundController.h"
#include "game/data/SaveSystem.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/player/PlayerController.h"
#include "game/scenes/LoadTutorial.h"
#include "game/ui/MenuNavigation.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Input;
using engine::Key;

constexpr float DT = 1.0f / 60;
// 65 frames of 1/60 s are about 1.08 s, five frames more than the fade itself, so the next scene
// is already active when a test looks.
constexpr int FADE = 65;  // frames that cover a one-second fade

class MenusTest : public testsupport::GameTest {
 protected:
  // Selection, menu navigation, language and screen size are state shared by the whole process, so
  // each test starts by setting them itself. English matters because labels are compared with
  // their English words, and the empty opener keeps a tapped link from leaving the test.
  MenusTest() {
    engine::Screen::SetSize(1920, 1080);
    engine::EventSystem::Reset();
    game::MenuNavigation::Reset();
    game::LocalisationSystem::language = game::LocalisationSystem::Language::English;
    engine::Application::SetUrlOpener([](const std::string&) {});
    content::RegisterScenes(E().Scenes());
  }
  // The opener and the screen size outlive the fixture, so they are put back for whichever test
  // runs next in the same process.
  ~MenusTest() override {
    engine::Application::SetUrlOpener(nullptr);
    engine::Screen::SetSize(1280, 720);
  }

  std::string Active() { return E().Scenes().ActiveScene()->Name(); }
  // Searches the loaded scenes in order and keeps the first match that is active in its hierarchy,
  // so an object on a closed screen is passed over. Absence throws with the name in the message,
  // which lets callers use the reference without a check.
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* o = nullptr;
    for (const auto& scene : E().Scenes().LoadedScenes())
      for (const auto& obj : scene->Objects())
        if (!o && obj->Name() == name && obj->ActiveInHierarchy()) o = obj.get();
    if (!o) throw std::runtime_error("no active object " + name);
    return *o;
  }
  template <class T>
  T& On(const std::string& name) {
    return *Find(name).GetComponent<T>();
  }
  // Opens a scene and waits for its fade-in, the tutorial already shown.
  void Open(const char* scene) {
    engine::Prefs::SetInt(game::LoadTutorial::TUTORIAL_SHOWN_KEY, 1);
    E().Scenes().LoadScene(scene);
    Frames(FADE, DT);
  }
  // A full press and release: one frame with the key down, one with it up, so that calling this
  // twice for the same key gives two presses. Enter and Escape also raise the named buttons Submit
  // and Cancel.
  void Key(engine::Key k) {
    Input::SetKey(k, true);
    if (k == engine::Key::Enter) Input::PressButton("Submit");
    if (k == engine::Key::Escape) Input::PressButton("Cancel");
    Frames(1, DT);
    Input::SetKey(k, false);
    Frames(1, DT);
  }
  // Aims at the centre of the object's rectangle, converted to screen coordinates, so the tap goes
  // through the same pointer input as a player's. Both events carry pointer id 1, which makes them
  // one gesture.
  void Tap(engine::GameObject& o) {
    const engine::RectTransform* rect = engine::RectTransform::Of(o);
    const engine::Vec2 at = rect->LocalToScreen().Apply(rect->Rect().Center());
    Input::PushPointer({engine::PointerPhase::Down, 1, at});
    Input::PushPointer({engine::PointerPhase::Up, 1, at});
    Frames(3, DT);  // the press, the release (the click) a frame later, and a frame for what it opened
  }
  // Unlike Find this does not throw: a missing object counts as not shown. The first object with
  // the name decides, active or not, so the name should be unique among the loaded scenes.
  bool Shown(const std::string& name) {
    for (const auto& scene : E().Scenes().LoadedScenes())
      for (const auto& obj : scene->Objects())
        if (obj->Name() == name) return obj->ActiveInHierarchy();
    return false;
  }
  // The record is taken by value, so stamping the three version marks with the running version
  // leaves the caller's copy as it was. Call this before opening a scene that is expected to show
  // the saved values.
  void SaveRecord(game::PlayerData record) {
    const std::string v = engine::Application::Version();
    record.resetPlayerDataDoneOnVersion = record.resetShopsDoneOnVersion = record.resetNameCooldownOnVersion = v;
    game::SaveSystem::SavePlayerData(record);
  }
};

TEST_F(MenusTest, TheTitleGoesToTheMenuByATapAKeyOrAButtonAndBackLeavesTheGame) {
  struct Way {
    const char* name;
    std::function<void()> press;
  } ways[] = {
      {"tap", [this] { Tap(Find("StartArea")); }},
      {"space", [this] { Key(engine::Key::Space); }},
      {"enter or the south button", [this] { Key(engine::Key::Enter); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Each way starts from a freshly loaded title, because the one before it ended in the menu.
    Open(content::WELCOME_PAGE_SCENE);
    way.press();
    EXPECT_EQ(Active(), content::WELCOME_PAGE_SCENE) << "behind a fade";
    Frames(FADE, DT);
    EXPECT_EQ(Active(), content::MAIN_MENU_SCENE);
  }
  Open(content::WELCOME_PAGE_SCENE);
  Key(engine::Key::Escape);
  // Leaving is only a request that the engine records, so the test can read it and go on.
  EXPECT_TRUE(E().QuitRequested());
}

TEST_F(MenusTest, AFreshInstallationMeetsTheTutorialOnceThenTheMenu) {
  // Loaded directly and not through Open, which would mark the tutorial as shown and hide the very
  // case tested here.
  E().Scenes().LoadScene(content::MAIN_MENU_SCENE);
  Frames(3, DT);
  EXPECT_EQ(Active(), content::TUTORIAL_SCENE);
  // The mark is set on arrival in the tutorial, not on finishing it, so skipping counts as having
  // seen it.
  EXPECT_EQ(engine::Prefs::GetInt(game::LoadTutorial::TUTORIAL_SHOWN_KEY), 1);
  // Skip leads back through a fade; the menu stays from then on.
  Frames(FADE, DT);
  Tap(Find("Leave"));
  Frames(FADE, DT);
  EXPECT_EQ(Active(), content::MAIN_MENU_SCENE);
  // A few more frames give the menu the chance to turn to the tutorial again, which it must not
  // do.
  Frames(5, DT);
  EXPECT_EQ(Active(), content::MAIN_MENU_SCENE);
}

TEST_F(MenusTest, TheKeysWalkTheMenusScreensAndBackOneAtATime) {
  Open(content::MAIN_MENU_SCENE);
  EXPECT_EQ(engine::EventSystem::Selected(), nullptr);
  Key(engine::Key::Down);  // the first arrow shows where the player is
  EXPECT_EQ(engine::EventSystem::Selected(), &On<engine::Button>("Play"));
  Key(engine::Key::Enter);
  EXPECT_TRUE(Shown("LevelsScreen"));
  EXPECT_FALSE(Shown("MainScreen"));
  EXPECT_EQ(engine::EventSystem::Selected(), &On<engine::Button>("Level1")) << "the first level, ready to play";
  Key(engine::Key::Escape);
  EXPECT_TRUE(Shown("MainScreen"));
  // Every call includes the release, so this is four separate steps down the list, not one held
  // arrow.
  for (int i = 0; i < 4; ++i) Key(engine::Key::Down);
  EXPECT_EQ(engine::EventSystem::Selected(), &On<engine::Button>("Settings"));
  Key(engine::Key::Enter);
  EXPECT_TRUE(Shown("SettingsScreen"));
  EXPECT_EQ(engine::EventSystem::Selected(), &On<engine::Button>("ChangeControls"));
  Key(engine::Key::Escape);
  EXPECT_TRUE(Shown("MainScreen"));
  EXPECT_EQ(Active(), content::MAIN_MENU_SCENE);
  Key(engine::Key::Escape);  // from the first screen: back to the title
  Frames(FADE, DT);
  EXPECT_EQ(Active(), content::WELCOME_PAGE_SCENE);
}

TEST_F(MenusTest, TheLevelListShowsEachLevelsStarsAndUnlocksByTheTotalThenPlaysIt) {
  // Half of level 1 done: two stars, and level 2 needs one.
  game::PlayerData record;
  // The scores are stored by level index, so this single entry belongs to the first level and the
  // later ones have no score yet.
  record.Highscores = std::vector<float>{0.5f};
  SaveRecord(record);
  Open(content::MAIN_MENU_SCENE);
  const content::Catalogue& assets = content::Assets();
  // The expectations below use the literal 2 for this total, so a different total stops the test
  // here.
  ASSERT_EQ(assets.totalStars.Value(), 2);
  Tap(Find("Play"));
  ASSERT_TRUE(Shown("LevelsScreen"));
  for (std::size_t i = 0; i < assets.levels.size(); ++i) {
    const game::LevelSO& level = assets.levels[i];
    SCOPED_TRACE(level.Name());
    // Cards are numbered from one in catalogue order: index 0 is the card Level1.
    engine::GameObject& card = Find("Level" + std::to_string(i + 1));
    // With two stars in hand, a level that needs 0 or 2 can be pressed and one that needs 3
    // cannot.
    EXPECT_EQ(card.GetComponent<engine::Button>()->interactable, level.requiredStars <= 2);
    int lit = 0;
    // A star counts as lit when its image has the accent colour. Only the first card may have any,
    // two of them, since the total unlocks levels but lights no stars on their cards.
    for (engine::Image* star : card.GetComponentsInChildren<engine::Image>())
      if (star->gameObject().Name() == "Star" && star->color == content::palette::ACCENT) ++lit;
    EXPECT_EQ(lit, i == 0 ? 2 : 0);
  }
  EXPECT_EQ(On<engine::TextLabel>("Title").Text(), "First Flight");

  Tap(Find("Level1"));
  Frames(FADE, DT);
  // Playing a level involves two scenes: the gameplay scene is the active one, and the level's own
  // is loaded beside it, which is why that one is looked up by name below.
  EXPECT_EQ(Active(), content::GAMEPLAY_SCENE);
  EXPECT_EQ(assets.levelContainer.currentLevel.get(), &assets.levels[0]);
  Frames(5, DT);
  EXPECT_NE(E().Scenes().GetScene("Level1"), nullptr) << "the level's own scene is added";
  EXPECT_EQ(On<engine::TextLabel>("LevelTitle").Text(), "First Flight");
  Key(engine::Key::Escape);  // in play, going back pauses; the pause menu leads out
  ASSERT_TRUE(Shown("PauseScreen"));
  Tap(Find("Menu"));
  Frames(FADE, DT);
  EXPECT_EQ(Active(), content::MAIN_MENU_SCENE);
  // Leaving by the pause menu also has to clear the chosen level, or the catalogue would still
  // name one while the menu is open.
  EXPECT_EQ(assets.levelContainer.currentLevel.get(), nullptr);
}

TEST_F(MenusTest, SettingsAreKeptTheMusicSwitchInThePreferencesTheControlsInTheSave) {
  content::AudioCatalogue& audio = content::AudioAssets();
  Open(content::MAIN_MENU_SCENE);
  Tap(Find("Settings"));
  ASSERT_TRUE(Shown("SettingsScreen"));
  // This reference belongs to the menu as loaded now; after the second Open the switch is looked
  // up again.
  engine::Toggle& music = On<engine::Toggle>("Music");
  EXPECT_TRUE(music.IsOn());
  Tap(music.gameObject());
  EXPECT_FALSE(music.IsOn());
  // The preference stores the off state, so 1 means silent and 0 means playing, the reverse of the
  // toggle's own value.
  EXPECT_EQ(engine::Prefs::GetInt(content::MUSIC_OFF_KEY), 1);
  EXPECT_EQ(audio.musicSwitch->Volume(), 0.0f);
  // The two switches are independent: turning the music off leaves the sounds at full volume.
  EXPECT_EQ(audio.soundSwitch->Volume(), 1.0f);

  Tap(Find("ChangeControls"));
  Tap(Find("InvertToggle"));
  // Read back from the save file, not from the running assets, so it shows that the taps alone
  // wrote the change.
  auto saved = game::SaveSystem::LoadPlayerData();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->ControlType, game::ControlTypeControllerSO::ControlType::JoystickRight);
  EXPECT_TRUE(saved->invertVerticalAxis);

  // Another visit shows the switch as it was left; switched on again, the music is back.
  Open(content::MAIN_MENU_SCENE);
  Tap(Find("Settings"));
  EXPECT_FALSE(On<engine::Toggle>("Music").IsOn());
  EXPECT_TRUE(On<engine::Toggle>("InvertToggle").IsOn());
  Tap(Find("Music"));
  EXPECT_EQ(engine::Prefs::GetInt(content::MUSIC_OFF_KEY), 0);
  EXPECT_EQ(audio.musicSwitch->Volume(), 1.0f);
}

TEST_F(MenusTest, TheShopSellsEachTrailAtItsPriceAndSavesEveryPurchaseAndEquip) {
  const auto trails = content::SmokeTrails();
  game::PlayerData record;
  // Exactly the price of the second trail, to check that a purchase may use up the last coin.
  record.Money = 50;
  std::vector<bool> owned(trails.size(), false);
  owned[0] = true;
  // The outer list has one entry per store and the inner one a flag per trail. Here the single
  // store has its first trail owned, and index 0 is equipped as well.
  record.ownedStoreItems = std::vector<std::vector<bool>>{owned};
  record.equippedStoreItems = std::vector<std::int32_t>{0};
  SaveRecord(record);
  Open(content::SHOP_SCENE);
  ASSERT_GE(trails.size(), 6u);
  EXPECT_EQ(trails.front().price, 0);
  EXPECT_EQ(trails.back().price, 300);
  for (std::size_t i = 0; i < trails.size(); ++i) {
    SCOPED_TRACE(trails[i].name);
    engine::GameObject& card = Find(trails[i].name);
    if (i > 0) {
      // Prices must rise strictly from card to card, so two trails at the same price fail.
      EXPECT_GT(trails[i].price, trails[i - 1].price);
    }
    // The preview is the trail's own colours.
    engine::Image* preview = nullptr;
    for (engine::Image* img : card.GetComponentsInChildren<engine::Image>())
      if (img->gameObject().Name() == "Preview") preview = img;
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->sprite, nullptr);
    const auto colours = content::TrailColours(i);
    // The preview's gradient must have as many stops as the trail has colours, and its first stop
    // must match the trail's first.
    ASSERT_EQ(preview->sprite->Def().stops.size(), colours.size());
    EXPECT_EQ(preview->sprite->Def().stops.front().color, colours.front().color);
  }
  // Takes the first button on the card, which is the purchase button while the trail is not owned;
  // the name check below confirms it.
  auto buyOf = [&](const char* trail) -> engine::Button& {
    return *Find(trail).GetComponentsInChildren<engine::Button>().front();
  };
  engine::Button& rainbowBuy = buyOf("Rainbow");
  EXPECT_EQ(rainbowBuy.gameObject().Name(), "Buy");
  EXPECT_TRUE(rainbowBuy.interactable) << "50 buys the trail of 50";
  EXPECT_FALSE(buyOf("FireAndSoot").interactable);
  Tap(rainbowBuy.gameObject());
  // 50 - 50 = 0. The purchase button then hides itself, and the save must already hold both the
  // new balance and the ownership.
  EXPECT_EQ(content::Assets().money.Value(), 0);
  EXPECT_FALSE(rainbowBuy.gameObject().ActiveSelf());
  auto saved = game::SaveSystem::LoadPlayerData();
  ASSERT_TRUE(saved && saved->ownedStoreItems);
  EXPECT_EQ(saved->Money, 0);
  EXPECT_TRUE((*saved->ownedStoreItems)[0][1]);

  engine::Button* equip = nullptr;
  // Searched by name and only after the purchase, since a card holds more than one button and the
  // first is the one for buying.
  for (engine::Button* b : Find("Rainbow").GetComponentsInChildren<engine::Button>())
    if (b->gameObject().Name() == "Equip") equip = b;
  ASSERT_NE(equip, nullptr);
  Tap(equip->gameObject());
  // The earlier copy was read before this tap, so the file is loaded again to see the newly
  // equipped index.
  saved = game::SaveSystem::LoadPlayerData();
  EXPECT_EQ((*saved->equippedStoreItems)[0], 1);
  // The worn mark moved from the first trail to this one.
  auto worn = [&](const char* trail) {
    for (engine::Image* img : Find(trail).GetComponentsInChildren<engine::Image>(true))
      if (img->gameObject().Name() == "Equipped") return img->gameObject().ActiveSelf();
    return false;
  };
  EXPECT_TRUE(worn("Rainbow"));
  EXPECT_FALSE(worn("WhiteSmoke"));

  Tap(Find("Back"));
  Frames(FADE, DT);
  EXPECT_EQ(Active(), content::MAIN_MENU_SCENE);
}

TEST_F(MenusTest, TheMenuMusicGoesOnFromSceneToSceneWithoutStartingOver) {
  Open(content::WELCOME_PAGE_SCENE);
  engine::AudioClip::WaitUntilMade();  // a fresh data folder: the music is being made, silent until then
  Frames(10, DT);
  game::SoundController* sounds = game::SoundController::Instance();
  ASSERT_NE(sounds, nullptr);
  // The pointer is kept to compare identity: in every later scene the controller must hold this
  // same source, not a new one playing the same clip.
  engine::AudioSource* source = sounds->soundsD.at(content::MENU_MUSIC).audioSource.get();
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->IsPlaying());
  double before = source->Time();
  // The route goes to the shop and back, so returning to a scene already visited is covered too.
  for (const char* scene : {content::MAIN_MENU_SCENE, content::SHOP_SCENE, content::MAIN_MENU_SCENE}) {
    SCOPED_TRACE(scene);
    Open(scene);
    EXPECT_EQ(sounds->soundsD.at(content::MENU_MUSIC).audioSource.get(), source);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(source->Time(), before) << "still going, not restarted";
    // Moving the mark forward makes each scene answer to the position reached in the one before
    // it.
    before = source->Time();
  }
}

TEST_F(MenusTest, TheTutorialGuidesAFlightOnTheRealCharacterAndEndsInTheMenu) {
  Open(content::TUTORIAL_SCENE);
  // Looks the label up on each call, so it reads the text of the moment.
  auto hint = [this] { return On<engine::TextLabel>("Lesson").Text(); };
  auto& player = *Find("Player").GetComponentInChildren<game::PlayerController>();
  EXPECT_EQ(hint(), "Walk to the edge of the cliff");
  // The axis stays held through the walk and the jump, so the character leaves the edge moving
  // forward; both controls are let go only after the jump frame.
  Input::SetAxis("Horizontal", 1);
  Frames(60, DT);
  EXPECT_EQ(hint(), "Jump off the edge!");
  Input::SetAxis("Jump", 1);
  Frames(1, DT);
  Input::SetAxis("Jump", 0);
  Input::SetAxis("Horizontal", 0);
  // Waits at most 240 frames, four seconds, for the flight to begin. The single frame after the
  // loop gives the guide time to notice the new status and change its hint.
  for (int i = 0; i < 240 && player.currentPlayerStatus != game::PlayerController::PlayerStatus::Flying; ++i)
    Frames(1, DT);
  Frames(1, DT);
  EXPECT_EQ(hint(), "Push up to stretch your springs");
  Input::SetAxis("Vertical", 1);
  // 45 frames hold the control for 0.75 s, and the same again for the opposite direction. The
  // order matters, because the hint to pull down appears only after the push up.
  Frames(45, DT);
  EXPECT_EQ(hint(), "Now pull down to shorten them");
  Input::SetAxis("Vertical", -1);
  Frames(45, DT);
  Input::SetAxis("Vertical", 0);
  EXPECT_EQ(hint(), "Well done! You are ready to fly.");
  // The praise, then the way back (a landing on the way only makes it sooner).
  Frames(4 * 60, DT);
  EXPECT_EQ(Active(), content::MAIN_MENU_SCENE);
}

}  // namespace
