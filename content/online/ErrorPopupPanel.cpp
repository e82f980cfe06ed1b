#include "content/online/ErrorPopupPanel.h"

#include "content/online/Popups.h"
#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"

namespace content {

game::ErrorPopup& MakeErrorPopup(engine::Scene& scene) {
  PopupParts parts = MakePopup(scene, "ErrorPopup", {1100, 460});
  engine::GameObject& panel = *parts.panel;
  engine::TextLabel& text = widgets::MakeLabel(
      panel, {.name = "Error", .place = {.size = {980, 220}, .position = {0, 70}}, .fontSize = 48, .color = palette::PAPER});
  engine::Button& ok = widgets::MakeMenuButton(
      panel, {.name = "OK", .key = "menu.ok", .place = {.size = {340, 104}, .position = {0, -140}}});
  parts.navigation->firstSelected = ok;

  // The popup's component stays on a shown object of its own: the canvas's object comes and goes.
  auto& popup = scene.CreateObject("ErrorPopupOwner").AddComponent<game::ErrorPopup>();
  popup.popupCanvas = *parts.canvas;
  popup.errorTextMesh = text;
  popup.closePopupButtons = {engine::Ref<engine::Button>(ok)};
  // Going back closes it as OK does.
  parts.navigation->onBack.Wire([o = engine::Ref<engine::Button>(ok)] {
    if (o) o->onClick.Invoke();
  });
  return popup;
}

}  // namespace content
