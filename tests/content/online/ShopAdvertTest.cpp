// The shop's rewarded advert on the simulated network, as a player meets it: offered only below 50
// coins and once it has loaded, watched to the end it pays 25 coins, kept in the save file, and
// while it covers the screen the shop beneath takes no keys; a failure to start the network or to
// show the advert opens the error popup in the player's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/data/SaveSystem.h"
#include "game/localisation/LocalisationSystem.h"
#include "tests/content/online/OnlineContentTest.h"

namespace {

using Language = game::LocalisationSystem::Language;

class ShopAdvertTest : public onlinecontent::OnlineContentTest {
 protected:
  // A quick network: it answers within a few frames and its adverts last a third of a second.
  void UseNetwork(const std::string& failures = "") {
    engine::AdNetworkDef def;
    def.initializeSeconds = def.loadSeconds = 0.05;
    def.countdownSeconds = 0.3;
    std::string error;
    ASSERT_TRUE(def.SetFailures(failures, &error)) << error;
    engine::AdvertClient::Configure(def);
  }
  // The shop of a player with `money` coins and the first trail.
  void OpenShopWith(int money) {
    game::PlayerData record;
    record.Money = money;
    record.ownedStoreItems = std::vector<std::vector<bool>>{{true}};
    record.equippedStoreItems = std::vector<std::int32_t>{0};
    SaveRecord(record);
    content::Assets().money.SetValue(money);  // the save file is read once, at the start
    Open(content::SHOP_SCENE);
  }
  std::string Active() { return E().Scenes().ActiveScene()->Name(); }
  /// Whether the advert is offered within `seconds` of real time.
  bool Offered(double seconds = 30) {
    return RunUntil([&] { return Shown("AdvertOffer") && On<engine::Button>("AdvertOffer").interactable; }, seconds);
  }
};

TEST_F(ShopAdvertTest, BelowFiftyCoinsAnAdvertIsOfferedAndWatchedToTheEndItPaysAndIsSaved) {
  UseNetwork();
  OpenShopWith(50);
  EXPECT_FALSE(Offered(1)) << "50 coins: no advert (it would be there in a few frames)";

  OpenShopWith(49);
  ASSERT_TRUE(Offered());
  Tap("AdvertOffer");
  ASSERT_TRUE(Shown("Advert panel"));
  EXPECT_FALSE(Shown("AdvertOffer")) << "one advert an offer";
  // Going back while the advert covers the screen neither leaves the shop nor stops the advert.
  Key(engine::Key::Escape);
  Frames(FADE, DT);
  EXPECT_EQ(Active(), content::SHOP_SCENE);
  EXPECT_TRUE(Shown("Advert panel"));

  ASSERT_TRUE(RunUntil([&] { return On<engine::Button>("Close").interactable; }));
  Tap("Close");
  EXPECT_FALSE(Shown("Advert panel"));
  EXPECT_EQ(content::Assets().money.Value(), 74);
  EXPECT_EQ(game::SaveSystem::LoadPlayerData().value().Money, 74);
  EXPECT_EQ(On<engine::TextLabel>("Amount").Text(), "74") << "the shop's counter";
}

TEST_F(ShopAdvertTest, AFailureShowsItsTextInThePlayersLanguageUntilOkOrBack) {
  struct Case {
    const char* failure;
    Language language;
    const char* text;
  } cases[] = {
      {"initialize", Language::English, "Ads are not available right now. Please try again later."},
      {"initialize", Language::Spanish, "Los anuncios no están disponibles ahora mismo. Inténtalo más tarde."},
      {"show", Language::English, "The ad could not be shown. Please try again."},
      {"show", Language::Spanish, "No se pudo mostrar el anuncio. Inténtalo de nuevo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.failure) + " " + game::LocalisationSystem::LanguageName(c.language));
    game::LocalisationSystem::language = c.language;
    UseNetwork(c.failure);
    OpenShopWith(10);
    if (std::string(c.failure) == "show") {
      ASSERT_TRUE(Offered());
      Tap("AdvertOffer");
    }
    ASSERT_TRUE(RunUntil([&] { return Shown("ErrorPopup"); }));
    EXPECT_EQ(On<engine::TextLabel>("Error").Text(), c.text);
    EXPECT_EQ(content::Assets().money.Value(), 10);
    if (c.language == Language::English) {
      Tap("OK");
    } else {
      Key(engine::Key::Escape);
    }
    EXPECT_FALSE(Shown("ErrorPopup"));
    Frames(FADE, DT);
    EXPECT_EQ(Active(), content::SHOP_SCENE) << "only the popup closed";
  }
}

}  // namespace
