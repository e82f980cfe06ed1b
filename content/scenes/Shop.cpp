// 3Shop: the smoke shop. One card per trail with its name, a strip of its colours, and its price
// and Buy button until it is owned, then Equip (and a mark on the one worn). The money shows at the
// top; every purchase and equip is saved at once. Below 50 coins a rewarded advert is offered.
// Back (or going back) returns to the main menu.
#include <string>

#include "content/Catalogue.h"
#include "content/Scenes.h"
#include "content/online/AdvertOffer.h"
#include "content/online/ErrorPopupPanel.h"
#include "content/scenes/MenuScreens.h"
#include "content/ui/Icons.h"
#include "content/ui/Palette.h"
#include "content/ui/Screens.h"
#include "content/ui/Widgets.h"
#include "content/world/SmokeTrails.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameEventListener.h"
#include "game/data/StoreItemScript.h"

namespace content {
namespace {

using engine::Ref;
using engine::Vec2;

constexpr Vec2 CARD{440, 300};
constexpr float TAB = 56;  // the "Equipped" tab above a card
constexpr float GAP = 36;
constexpr int PER_ROW = 3;

// A horizontal strip of the trail's colours, birth on the left.
std::shared_ptr<const engine::Sprite> Preview(std::size_t index) {
  engine::SpriteDef d;
  d.kind = engine::SpriteKind::Gradient;
  d.direction = engine::GradientDirection::Horizontal;
  d.size = {256, 16};
  d.stops = TrailColours(index);
  d.name = std::string(SmokeTrails()[index].name) + "Preview";
  return engine::Sprite::Create(std::move(d));
}

void ItemCard(engine::GameObject& parent, std::size_t index, Vec2 position) {
  Catalogue& assets = Assets();
  const SmokeTrailDef& trail = SmokeTrails()[index];
  engine::GameObject& card = parent.scene().CreateObject(trail.name, &parent);
  engine::RectTransform::Require(card).Place({0.5f, 0.5f}, CARD, position);

  // The worn trail's card sits in a gold frame with a tab above it that says so; first, so the
  // card is drawn over it.
  engine::GameObject& worn =
      widgets::MakePanel(card, {.name = "Equipped",
                                .place = {.size = CARD + Vec2{16, 16 + TAB}, .position = {0, TAB / 2}},
                                .color = palette::ACCENT,
                                .cornerRadius = 44,
                                .raycastTarget = false})
          .gameObject();
  widgets::MakeLabel(worn, {.name = "Caption",
                            .key = "menu.shop.equipped",
                            .place = {.anchor = {0.5f, 1}, .size = {CARD.x, TAB}, .position = {0, -TAB / 2 - 4}},
                            .fontSize = 36,
                            .color = palette::INK,
                            .bold = true});
  engine::GameObject& face = widgets::MakePanel(card, {.name = "Face",
                                                       .place = {.fill = true},
                                                       .color = palette::PANEL.WithAlpha(1),
                                                       .cornerRadius = 36,
                                                       .raycastTarget = false})
                                 .gameObject();
  widgets::MakeLabel(face, {.name = "Name",
                            .key = trail.titleKey,
                            .place = {.size = {CARD.x - 40, 64}, .position = {0, 104}},
                            .fontSize = 42,
                            .color = palette::PAPER,
                            .bold = true});
  engine::Image& strip = widgets::MakePanel(face, {.name = "Preview",
                                                   .place = {.size = {CARD.x - 80, 56}, .position = {0, 28}},
                                                   .color = engine::Color{1, 1, 1, 1},
                                                   .raycastTarget = false});
  strip.sprite = Preview(index);

  // Bottom row: price tag or owned marker on the left, buy or equip button on the right.
  const Vec2 left{-110, -88}, right{100, -88};
  engine::GameObject& price = widgets::MakePanel(face, {.name = "Price",
                                                        .place = {.size = {180, 80}, .position = left},
                                                        .color = engine::Color{0, 0, 0, 0},
                                                        .raycastTarget = false})
                                  .gameObject();
  icons::MakeCoin(price, {-55, 0}, 54);
  widgets::MakeLabel(price, {.name = "Amount",
                             .text = std::to_string(trail.price),
                             .place = {.size = {110, 80}, .position = {35, 0}},
                             .fontSize = 48,
                             .color = palette::PAPER,
                             .alignment = engine::TextAnchor::MiddleLeft,
                             .bold = true});
  engine::GameObject& owned = widgets::MakeLabel(face, {.name = "Owned",
                                                        .key = "menu.shop.owned",
                                                        .place = {.size = {180, 80}, .position = left},
                                                        .fontSize = 40,
                                                        .color = palette::PAPER})
                                  .gameObject();
  engine::Button& buy = widgets::MakeMenuButton(
      face, {.name = "Buy", .key = "menu.shop.buy", .place = {.size = {220, 90}, .position = right}, .fontSize = 34});
  engine::Button& equip = widgets::MakeMenuButton(
      face,
      {.name = "Equip", .key = "menu.shop.equip", .place = {.size = {220, 90}, .position = right}, .fontSize = 34});

  auto& item = card.AddComponent<game::StoreItemScript>();
  item.shopItemIndex = static_cast<std::int32_t>(index);
  item.price = price;
  item.owned = owned;
  item.equippedMarker = worn;
  item.equipButton = equip;
  item.buyButton = buy;
  item.shopSO = assets.smokeShop;
  item.moneySO = assets.money;
  buy.onClick.Wire(Ref<game::StoreItemScript>(item), &game::StoreItemScript::BuyItem);
  equip.onClick.Wire(Ref<game::StoreItemScript>(item), &game::StoreItemScript::EquipItem);
  item.WireToShop(card.AddComponent<game::GameEventListener>(), assets.gameLoader);
}

}  // namespace

void BuildShop(engine::Scene& scene) {
  MenuSceneParts menu = MakeMenuScene(scene, "ShopCanvas");
  game::MenuNavigation& screen = MakeScreen(*menu.root, {.name = "ShopScreen"});
  engine::GameObject& o = screen.gameObject();
  MakeScreenTitle(o, "menu.shop.title");
  MakeBackButton(screen, [f = Ref<game::SceneFader>(*menu.fader)] {
    if (f) f->GoToMenu();
  });
  MakeCounter(o,
              {.name = "Money", .anchor = {1, 1}, .position = {-180, -90}, .coin = true, .variable = Assets().money});

  const std::size_t count = std::min(Assets().smokeShop.items.size(), SmokeTrails().size());
  const float pitchX = CARD.x + GAP, pitchY = CARD.y + TAB + GAP;
  const int rows = static_cast<int>((count + PER_ROW - 1) / PER_ROW);
  const float top = (rows - 1) * pitchY / 2 - 70;
  for (std::size_t i = 0; i < count; ++i) {
    const int row = static_cast<int>(i) / PER_ROW, col = static_cast<int>(i) % PER_ROW;
    ItemCard(o, i, {(col - (PER_ROW - 1) / 2.0f) * pitchX, top - row * pitchY});
  }

  // Short of coins: an advert pays some, offered below the cards once one has loaded.
  MakeAdvertOffer(o, {.place = {.anchor = {0.5f, 0}, .size = {620, 96}, .position = {0, 66}}});
  MakeErrorPopup(scene);
}

}  // namespace content
