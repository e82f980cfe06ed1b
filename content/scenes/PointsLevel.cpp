// 4PointsLevel: the endless mode. The endless world (a launch ledge over leapfrogging terrain with
// its parallax), the score counter riding on the character's body, the endless controller, and
// the screen: the points with the multiplier's label, the best, the pause menu and the result
// panel (points, best, coins; Restart, Menu) with the online leaderboard behind a button.
#include <memory>
#include <string>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/audio/AudioCatalogue.h"
#include "content/online/LeaderboardPanel.h"
#include "content/scenes/EndlessWorld.h"
#include "content/scenes/ModeController.h"
#include "content/scenes/ModeHud.h"
#include "content/scenes/ResultWidgets.h"
#include "content/ui/Fader.h"
#include "content/ui/Screens.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/online/Leaderboard.h"
#include "game/scoring/EndlessScoreTextScript.h"
#include "game/ui/MenuNavigation.h"
#include "game/scoring/RunEndScript.h"
#include "game/scoring/SceneControllerInfinite.h"
#include "game/scoring/ScoreCounterScript.h"
#include "game/scoring/ScoreNumbers.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

namespace {

// The multiplier label's life: hidden while there is none, a pop each time it changes. The counter
// sizes its font from 20 at x1 to 60 at x5; the label is drawn at LABEL_SCALE times that, so the
// multiplier reads at a glance on a 1080-unit-high screen.
constexpr float LABEL_SCALE = 2.5f;

std::shared_ptr<const engine::AnimatorController> MultiplierAnimator() {
  static const auto controller = [] {
    constexpr const char* CHANGE = "ChangeTextTrigger";
    constexpr const char* ON = "TextOn";
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{CHANGE, engine::AnimatorParameterType::Trigger}, {ON, engine::AnimatorParameterType::Bool}};
    auto scale = [](const char* name, float length, engine::Curve curve) {
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->name = name;
      clip->length = length;
      clip->tracks.push_back({std::move(curve), [](GameObject& o, float k) {
        o.transform().SetLocalScale({k * LABEL_SCALE, k * LABEL_SCALE, 1});
      }});
      return clip;
    };
    constexpr float POP = 0.3f;
    const auto still = scale("Still", 0.1f, engine::Curve::Linear(0, 1, 0.1f, 1));
    const auto pop = scale("Pop", POP, engine::Curve::EaseInOut(0, 1.6f, POP, 1));
    const engine::AnimatorTransition change{"Pop", {{CHANGE, engine::ConditionMode::If}, {ON, engine::ConditionMode::If}}};
    c->states.push_back({"Hidden", still, 1, {change}});
    c->states.push_back({"Pop", pop, 1, {{"Shown", {}, true, 1}}});
    c->states.push_back({"Shown", still, 1, {change, {"Hidden", {{ON, engine::ConditionMode::IfNot}}}}});
    return c;
  }();
  return controller;
}

// The top left: the points, the multiplier beside them, the best below.
engine::TextLabel& PointsPlate(GameObject& canvas, engine::Animator*& multiplierAnimator) {
  Catalogue& assets = Assets();
  constexpr Vec2 PLATE{420, 190};
  GameObject& plate = MakeScorePlate(canvas, "PointsPlate", PLATE);
  widgets::MakeLabel(plate, {.name = "Points",
                             .text = "0",
                             .place = {.size = {PLATE.x - 60, 110}, .position = {0, 30}},
                             .fontSize = 84,
                             .color = palette::PAPER,
                             .alignment = engine::TextAnchor::MiddleLeft,
                             .bold = true})
      .gameObject()
      .AddComponent<game::EndlessScoreTextScript>()
      .floatVariable = assets.currentScore;
  BestLine(plate, {.position = {-40, -55}, .fontSize = 40, .levelBest = false,
                   .refreshOn = assets.endlessHighScoreChanged});
  engine::TextLabel& multiplier = widgets::MakeLabel(canvas, {.name = "Multiplier",
                                                              .place = {.anchor = {0, 1}, .size = {100, 60}, .position = {PLATE.x + 150, -110}},
                                                              .fontSize = 10,
                                                              .color = palette::ACCENT,
                                                              .bold = true});
  multiplierAnimator = &multiplier.gameObject().AddComponent<engine::Animator>(MultiplierAnimator());
  return multiplier;
}

// Shows `shown` and hides `hidden` (pages of the result panel, each with a canvas group).
void ShowPage(const Ref<GameObject>& shown, const Ref<GameObject>& hidden) {
  for (auto [page, on] : {std::pair{hidden, false}, std::pair{shown, true}})
    if (auto* g = page ? page->GetComponent<engine::CanvasGroup>() : nullptr) {
      g->alpha = on ? 1.0f : 0.0f;
      g->interactable = g->blocksRaycasts = on;
    }
}

// The online leaderboard, a page of the result panel behind the card's Leaderboard button: it is
// made with the scene, so it loads while the run goes on and again after the run's best is handed in.
game::Leaderboard& Board(const ModeHud& hud, GameObject& card) {
  GameObject& result = *hud.resultRoot;
  GameObject& page = result.scene().CreateObject("BoardPage", &result);
  engine::RectTransform::Require(page).Stretch();
  auto& group = page.AddComponent<engine::CanvasGroup>();
  group.alpha = 0;
  group.interactable = group.blocksRaycasts = false;
  game::Leaderboard& board = MakeLeaderboardPanel(page, {.place = {.size = {1000, 760}, .position = {0, 50}}});
  card.AddComponent<engine::CanvasGroup>();

  game::MenuNavigation& keys = MakeScreen(result, {.name = "BoardScreen", .shown = false});
  const Ref<GameObject> boardPage(page), cardPage(card), boardKeys(keys.gameObject());
  auto back = [=] {
    ShowPage(cardPage, boardPage);
    if (boardKeys) boardKeys->SetActive(false);
  };
  keys.onBack.Wire(back);
  engine::Button& close = widgets::MakeMenuButton(
      page, {.name = "BoardBack", .key = "menu.back", .place = {.size = {380, 100}, .position = {0, -410}}});
  close.onClick.Wire(back);
  keys.firstSelected = close;
  widgets::MakeMenuButton(card, {.name = "LeaderboardButton",
                                 .key = "menu.leaderboard",
                                 .place = {.size = {500, 100}, .position = {0, -160}}})
      .onClick.Wire([=] {
        ShowPage(boardPage, cardPage);
        if (boardKeys) boardKeys->SetActive(true);
      });
  return board;
}

// The result: the run's points, the best, the coins, and the leaderboard behind its button.
game::Leaderboard& EndlessResult(const ModeHud& hud, game::RunEndScript& end) {
  GameObject& card = *hud.resultCard;
  // The points the run was settled with, written once then: the counter's ticks go on after a crash.
  engine::TextLabel& points = widgets::MakeLabel(card, {.name = "ResultPoints",
                                                        .text = "0",
                                                        .place = {.size = {600, 150}, .position = {0, 170}},
                                                        .fontSize = 130,
                                                        .color = palette::PAPER,
                                                        .bold = true});
  end.OnRunEnded.Wire([label = Ref<engine::TextLabel>(points), score = Ref<game::FloatVariable>(Assets().currentScore)] {
    if (label && score) label->SetText(game::ScoreNumbers::WholeNumber(score->Value()));
  });
  game::HighscoreScript& best = BestLine(card, {.position = {0, 50}, .fontSize = 52, .levelBest = false});
  hud.onResult->Response.Wire(Ref<game::HighscoreScript>(best), &game::HighscoreScript::UpdateText);
  NewBestBadge(card, *hud.resultRoot, {330, 50});
  CoinsEarned(card, {0, -50});

  return Board(hud, card);
}

}  // namespace

void BuildPointsLevel(engine::Scene& scene) {
  Catalogue& assets = Assets();
  PlayRig rig = MakeEndlessWorld(scene, EndlessUse::Mode);
  game::SceneFader& fader = MakeSceneFader(scene);
  Ref<game::SceneFader> f(fader);
  ModeHud hud = MakeModeHud(scene, {.fader = &fader,
                                    .player = rig.character.controller,
                                    .restart =
                                        [f] {
                                          if (f) f->GoToInfinite();
                                        },
                                    .resultTitleKey = "endless.over"});

  // --- the controller, the end of the run, the coins ---
  auto [controller, end] = MakeModeController<game::SceneControllerInfinite>(scene, assets.endlessHighScore,
                                                                             &game::RunReward::PayEndlessRun);
  controller->Level = assets.endlessLevel;

  // --- the points: the counter rides on the body ---
  engine::Animator* multiplierAnimator = nullptr;
  engine::TextLabel& multiplier = PointsPlate(*hud.displays, multiplierAnimator);
  auto& counter = rig.character.torso->AddComponent<game::ScoreCounterScript>();
  counter.currentScoreVariable = assets.currentScore;
  counter.isDeadVariable = assets.isDead;
  counter.isFlyingVariable = assets.isFlying;
  counter.text = multiplier;
  counter.textAnimator = *multiplierAnimator;

  controller->leaderboard = EndlessResult(hud, *end);
  MakeModeMusic(scene, GAMEPLAY_MUSIC, *hud.pause);
}

}  // namespace content
