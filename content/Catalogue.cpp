#include "content/Catalogue.h"

#include <memory>

namespace content {
namespace {

void Fill(Catalogue& c) {
  c.currentScore.onChange = c.currentScoreChanged;
  c.levelHighScore.onChange = c.levelHighScoreChanged;
  c.endlessHighScore.onChange = c.endlessHighScoreChanged;
  c.totalStars.onChange = c.totalStarsChanged;
  c.money.onChange = c.moneyChanged;
  // is-dead and is-flying change every run; nothing needs to be told.
}

void Created(Catalogue& c) {
  for (engine::DataAsset* a : std::initializer_list<engine::DataAsset*>{
           &c.currentScore, &c.levelHighScore, &c.endlessHighScore, &c.totalStars, &c.money, &c.isDead,
           &c.isFlying, &c.currentScoreChanged, &c.levelHighScoreChanged, &c.endlessHighScoreChanged,
           &c.totalStarsChanged, &c.moneyChanged, &c.playerDied, &c.controlSettings})
    a->OnCreate();
}

}  // namespace

Catalogue& Assets() {
  static Catalogue* catalogue = [] {
    // Never freed: assets outlive every scene and every static that might refer to them.
    auto* c = new Catalogue();
    Fill(*c);
    Created(*c);
    return c;
  }();
  return *catalogue;
}

}  // namespace content
