// The widget prefabs' layout: a vertical stack places its widgets from the top down, and a filling
// place covers its parent.
#include <gtest/gtest.h>

#include "content/ui/Widgets.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

using content::widgets::MakeButton;
using content::widgets::MakeCanvas;
using content::widgets::MakePanel;
using content::widgets::MakeVerticalStack;

class WidgetsTest : public testsupport::EngineTest {
 protected:
  WidgetsTest() { engine::Screen::SetSize(1920, 1080); }  // canvas units are pixels
  ~WidgetsTest() override { engine::Screen::SetSize(1280, 720); }
  // Screen rectangle of an object: bottom left and top right corners.
  static std::pair<engine::Vec2, engine::Vec2> Corners(engine::GameObject& o) {
    engine::Vec2 c[4];
    engine::RectTransform::Of(o)->GetWorldCorners(c);
    return {c[0], c[2]};
  }
};

TEST_F(WidgetsTest, AStackPlacesItsWidgetsTopDownAsWideAsItselfAndAFillCoversTheParent) {
  engine::Scene& scene = EmptyScene();
  engine::Canvas& canvas = MakeCanvas(scene, {.name = "Menu"});
  auto stack = MakeVerticalStack(
      canvas.gameObject(),
      {.name = "Column", .place = {.anchor = {0.5f, 0.5f}, .size = {400, 600}, .position = {100, 0}}, .spacing = 20});
  engine::GameObject* items[3];
  for (int i = 0; i < 3; ++i)
    items[i] = &MakeButton(stack.Object(), {.name = "Item", .caption = "Go", .place = stack.Next(i == 1 ? 150 : 100)})
                    .gameObject();
  engine::Image& cover = MakePanel(stack.Object(), {.name = "Cover", .place = {.fill = true}});
  E().Frame(0.02f);

  const auto [columnMin, columnMax] = Corners(stack.Object());
  EXPECT_NEAR(columnMin.x, 960 + 100 - 200, 1e-3f);
  float top = columnMax.y;
  const float heights[] = {100, 150, 100};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto [min, max] = Corners(*items[i]);
    EXPECT_NEAR(max.y, top, 1e-3f);
    EXPECT_NEAR(max.y - min.y, heights[i], 1e-3f);
    EXPECT_NEAR(min.x, columnMin.x, 1e-3f);
    EXPECT_NEAR(max.x, columnMax.x, 1e-3f);
    top = min.y - 20;
  }
  const auto [coverMin, coverMax] = Corners(cover.gameObject());
  EXPECT_EQ(coverMin, columnMin);
  EXPECT_EQ(coverMax, columnMax);
}

}  // namespace
