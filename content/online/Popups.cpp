/*
 * Builds the shared frame of a popup, hidden, and hands back pointers to the parts its caller
 * fills and wires.
 */
#include "content/online/Popups.h"

#include "content/ui/Palette.h"
#include "content/ui/Widgets.h"
#include "engine/ui/RectTransform.h"

namespace content {

PopupParts MakePopup(engine::Scene& scene, const std::string& name, engine::Vec2 size) {
  PopupParts parts;
  parts.canvas = &widgets::MakeCanvas(scene, {.name = name, .sortingOrder = POPUP_SORTING_ORDER});
  engine::GameObject& root = parts.canvas->gameObject();
  parts.navigation = &root.AddComponent<game::MenuNavigation>();
  widgets::MakePanel(root, {.name = "Veil", .place = {.fill = true}, .color = palette::INK.WithAlpha(0.6f)});
  // Alpha is forced to 1 so that neither the veil nor the screen beneath shows through the
  // content.
  parts.panel =
      &widgets::MakePanel(root, {.name = "Panel", .place = {.size = size}, .color = palette::PANEL.WithAlpha(1), .cornerRadius = 40})
           .gameObject();
  root.SetActive(false);
  return parts;
}

}  // namespace content
