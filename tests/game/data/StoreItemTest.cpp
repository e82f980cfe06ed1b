// Shop item widgets: what each shows, buying at and below the price, equipping, and the wiring
// that refreshes every widget and saves after each change.
#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "engine/core/CreationBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/data/GameEventListener.h"
#include "game/data/GameLoaderSO.h"
#include "game/data/SaveSystem.h"
#include "game/data/StoreItemScript.h"
#include "tests/support/EngineTest.h"

namespace {

// Assets outlive the engine, as content's do.
struct ShopAssets {
  game::ShopSO shop{"SmokeShop"};
  game::GameEvent shopUpdated{"SmokeShopUpdated"};
  game::IntVariable money{"Money"};
  // Each item is a price and an owned flag. Item 0 is owned and equipped, item 1 costs 50, and
  // item 2 is free but not owned yet, so price 0 and ownership can be told apart.
  ShopAssets() {
    shop.items = {{0, true}, {50, false}, {0, false}};
    shop.equippedItem = 0;
    shop.onUpdateShopEvent = shopUpdated;
  }
};

// ShopAssets comes first so that the shop, event and money are built before the engine and
// destroyed after the widgets that refer to them.
class StoreItemTest : public ShopAssets, public testsupport::EngineTest {
 protected:
  // Member initialisers run after both bases are built, so the engine is ready when the scene is
  // asked for.
  engine::Scene* scene = &EmptyScene();

  // One widget as the shop scene builds it: price tag with a label below it, owned marker, buttons.
  struct Widget {
    game::StoreItemScript* script;
    engine::GameObject* price;
    engine::TextLabel* priceLabel;
    engine::GameObject* owned;
    engine::Button* equip;
    engine::Button* buy;
    engine::GameObject* equipped;
    // What shows: price tag, owned marker, equip button, buy button.
    std::vector<bool> Shown() const {
      // The order of these four flags is the one NOT_OWNED and OWNED are written in, so all three
      // must change together. ActiveSelf reads an object's own switch.
      return {price->ActiveSelf(), owned->ActiveSelf(), equip->gameObject().ActiveSelf(), buy->gameObject().ActiveSelf()};
    }
  };
  // With `build`, the batch spans the whole function, so the script has its index, parts and shop
  // before the batch closes on return. A caller that still has components to add opens a batch of
  // its own and passes false.
  Widget MakeWidget(int index, bool build = true) {
    std::optional<engine::CreationBatch> batch;
    if (build) batch.emplace(E());
    auto& root = scene->CreateObject("Item" + std::to_string(index));
    auto& price = scene->CreateObject("Price", &root);
    auto& label = scene->CreateObject("Amount", &price).AddComponent<engine::TextLabel>();
    auto& owned = scene->CreateObject("Owned", &root);
    auto& equip = scene->CreateObject("Equip", &root).AddComponent<engine::Button>();
    auto& buy = scene->CreateObject("Buy", &root).AddComponent<engine::Button>();
    auto& equipped = scene->CreateObject("Equipped", &root);
    auto& s = root.AddComponent<game::StoreItemScript>();
    s.shopItemIndex = index;
    s.price = price;
    s.owned = owned;
    s.equipButton = equip;
    s.buyButton = buy;
    s.equippedMarker = equipped;
    s.shopSO = shop;
    s.moneySO = money;
    // The pointers are plain ones into the scene, so a Widget is good only while its objects
    // exist.
    Widget w{&s, &price, &label, &owned, &equip, &buy, &equipped};
    return w;
  }
};

const std::vector<bool> NOT_OWNED{true, false, false, true};
const std::vector<bool> OWNED{false, true, true, false};

TEST_F(StoreItemTest, AWidgetShowsPriceAndBuyUntilOwnedThenMarkerAndEquip) {
  // 10 is below the price of 50, so the second widget offers its buy button but greyed out.
  money.SetValue(10);
  Widget first = MakeWidget(0);
  Widget second = MakeWidget(1);
  Frames(1);
  EXPECT_EQ(first.Shown(), OWNED);
  EXPECT_FALSE(first.equip->interactable);  // already equipped
  EXPECT_EQ(second.Shown(), NOT_OWNED);
  EXPECT_EQ(second.priceLabel->Text(), "50");
  EXPECT_FALSE(second.buy->interactable);
}

TEST_F(StoreItemTest, BuyingNeedsThePriceAndTakesItOffTheMoneyInOneAssignment) {
  game::GameEvent moneyChanged{"MoneyChanged"};
  money.onChange = moneyChanged;
  Widget w = MakeWidget(1);
  int purchases = 0;
  w.script->OnPurchase.Wire([&] { ++purchases; });

  // 49 and 50 are the two sides of the price: one short is refused and the exact amount is enough.
  money.SetValue(49);
  Frames(1);
  EXPECT_TRUE(w.buy->gameObject().ActiveSelf());
  EXPECT_FALSE(w.buy->interactable);
  EXPECT_FALSE(w.script->CanBuyItem());
  // Calling the script directly goes past the disabled button, so the refusal has to come from
  // BuyItem itself. Money, ownership and the purchase count all stay as they were.
  w.script->BuyItem();
  EXPECT_EQ(money.Value(), 49);
  EXPECT_FALSE(shop.items[1].owned);
  EXPECT_EQ(purchases, 0);

  money.SetValue(50);
  // No listener is wired to this widget, so a change of money does not reach it until it is told
  // to update.
  w.script->UpdateItem();
  EXPECT_TRUE(w.buy->interactable);
  // Clearing drops the raises caused by SetValue, so the count below belongs to the purchase
  // alone: 50 - 50 = 0, stored in one step.
  log.Clear();
  w.script->BuyItem();
  EXPECT_EQ(money.Value(), 0);
  EXPECT_TRUE(shop.items[1].owned);
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Event raised! MoneyChanged"), 1);
  EXPECT_EQ(w.Shown(), OWNED);
  // A bought item is owned but not equipped, so its equip button can be pressed at once.
  EXPECT_TRUE(w.equip->interactable);
}

TEST_F(StoreItemTest, AFreeItemCanBeBoughtWithNoMoney) {
  Widget w = MakeWidget(2);
  Frames(1);
  // The comparison includes equality: a price of 0 is covered by 0 money.
  EXPECT_TRUE(w.buy->interactable);
  w.script->BuyItem();
  EXPECT_TRUE(shop.items[2].owned);
  EXPECT_EQ(money.Value(), 0);
}

TEST_F(StoreItemTest, EquippingNeedsOwnershipAndAlwaysAnnouncesItself) {
  Widget first = MakeWidget(0);
  Widget second = MakeWidget(1);
  int equips = 0;
  // Both widgets add to one counter, so it tells how many announcements were made but not by whom.
  first.script->OnEquip.Wire([&] { ++equips; });
  second.script->OnEquip.Wire([&] { ++equips; });
  Frames(1);

  second.script->EquipItem();  // not owned
  EXPECT_EQ(shop.equippedItem, 0);
  EXPECT_EQ(equips, 0);
  first.script->EquipItem();  // already equipped: nothing changes, but it is announced
  EXPECT_EQ(shop.equippedItem, 0);
  EXPECT_EQ(equips, 1);

  // Ownership is set straight in the shop and the widget is not refreshed, so EquipItem must read
  // the shop and not what the widget shows.
  shop.items[1].owned = true;
  second.script->EquipItem();
  EXPECT_EQ(shop.equippedItem, 1);
  EXPECT_EQ(equips, 2);
  EXPECT_FALSE(second.equip->interactable);
  EXPECT_FALSE(first.equip->interactable);  // it refreshes only on its own next update
  first.script->UpdateItem();
  EXPECT_TRUE(first.equip->interactable);
}

TEST_F(StoreItemTest, AnIndexOutsideTheShopWarnsAndLeavesTheWidgetAsBuilt) {
  // The shop has items 0 to 2, so 3 is the first index past the end and -1 lies below the start.
  // Without both bounds checked, one of them would read outside the list.
  for (int index : {3, -1}) {
    log.Clear();
    Widget w = MakeWidget(index);
    Frames(1);
    // All four parts are active because that is how they were created; for a bad index the script
    // switches nothing on or off.
    EXPECT_EQ(w.Shown(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(w.priceLabel->Text(), "");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"Cannot get item \"" + std::to_string(index) + "\" from \"SmokeShop\". It does not exist."});
    // Both calls must return without touching the shop's list, since there is no item behind this
    // index.
    w.script->BuyItem();
    w.script->EquipItem();
    EXPECT_FALSE(w.script->CanBuyItem());
  }
}

TEST_F(StoreItemTest, WiredWidgetsAllFollowAPurchaseAndEachChangeIsSavedAtOnce) {
  game::FloatVariable levelBest{"LevelBest"}, endlessBest{"EndlessBest"};
  game::IntVariable totalStars{"TotalStars"};
  game::LevelContainerSO container{"LevelContainer"};
  game::LevelSO endless{"Endless"};
  game::ControlTypeControllerSO input{"Input"};
  game::GameLoaderSO loader{"GameLoader"};
  // The loader gathers what goes into the save, so each variable and asset it refers to is given
  // one before the first purchase triggers saving.
  loader.HighScoreVariable = levelBest;
  loader.EndlessHighScoreVariable = endlessBest;
  loader.LevelContainer = container;
  loader.EndlessLevel = endless;
  loader.InputController = input;
  loader.TotalStars = totalStars;
  loader.shops = {shop};
  loader.moneyVariable = money;

  // The amounts make one purchase change another widget: 60 covers both 50 and 20, but after item
  // 1 is bought the remaining 10 no longer covers item 2.
  shop.items = {{0, true}, {50, false}, {20, false}};
  money.SetValue(60);
  std::vector<Widget> widgets;
  {
    // One batch holds all three widgets, so each has its listener added and wired before anything
    // in it starts.
    engine::CreationBatch batch(E());
    for (int i = 0; i < 3; ++i) {
      widgets.push_back(MakeWidget(i, false));
      // Each widget gets a listener on its own object. WireToShop joins it to the shop's update
      // event for refreshing and to the loader for saving.
      auto& refresh = widgets.back().script->gameObject().AddComponent<game::GameEventListener>();
      widgets.back().script->WireToShop(refresh, loader);
    }
  }
  Frames(1);
  EXPECT_TRUE(widgets[2].buy->interactable);
  auto equippedShown = [&] {
    std::vector<bool> shown;
    for (const Widget& w : widgets) shown.push_back(w.equipped->ActiveSelf());
    return shown;
  };
  EXPECT_EQ(equippedShown(), (std::vector<bool>{true, false, false}));

  widgets[1].script->BuyItem();
  EXPECT_FALSE(widgets[2].buy->interactable);  // the purchase refreshed every widget: 10 < 20
  // Reading the save back straight after the purchase shows that it was written at once; value()
  // throws if there is no save.
  EXPECT_EQ(game::SaveSystem::LoadPlayerData().value().Money, 10);

  widgets[1].script->EquipItem();
  // Without the wiring, as in the equip test above, this button would stay greyed out until the
  // first widget's own next update.
  EXPECT_TRUE(widgets[0].equip->interactable);  // the one equipped before is offered again
  EXPECT_EQ(equippedShown(), (std::vector<bool>{false, true, false}));
  game::PlayerData saved = game::SaveSystem::LoadPlayerData().value();
  EXPECT_EQ(saved.Money, 10);
  // Both lists are optional in the save, so they are checked before being dereferenced.
  ASSERT_TRUE(saved.ownedStoreItems && saved.equippedStoreItems);
  // The outer index is the shop's place in loader.shops, which holds one shop here; the inner list
  // has one flag per item.
  EXPECT_EQ((*saved.ownedStoreItems)[0], (std::vector<bool>{true, true, false}));
  EXPECT_EQ((*saved.equippedStoreItems)[0], 1);
}

}  // namespace
