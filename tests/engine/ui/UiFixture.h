#pragma once
// A canvas on a 1920 x 1080 screen (scale 1, so canvas units are pixels) and pointer helpers.
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace uitest {

class UiTest : public testsupport::EngineTest {
 protected:
  UiTest() {
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSize(1920, 1080);
    scene = &EmptyScene();
    auto& c = scene->CreateObject("Canvas");
    canvas = &c.AddComponent<engine::Canvas>();
  }
  ~UiTest() override {
    engine::Input::Reset();
    engine::Screen::SetSize(1280, 720);
  }

  /// An element under `parent` (the canvas when null) at a centre-anchored position.
  engine::GameObject& Element(const char* name, engine::Vec2 pos, engine::Vec2 size, engine::GameObject* parent = nullptr) {
    auto& o = scene->CreateObject(name, parent ? parent : &canvas->gameObject());
    engine::RectTransform::Require(o).Place({0.5f, 0.5f}, size, pos);
    return o;
  }
  engine::Image& Panel(const char* name, engine::Vec2 pos, engine::Vec2 size, engine::GameObject* parent = nullptr) {
    return Element(name, pos, size, parent).AddComponent<engine::Image>();
  }

  /// Screen point of a canvas-centre offset (the canvas is 1920 x 1080 at scale 1).
  static engine::Vec2 At(engine::Vec2 fromCentre) { return {960 + fromCentre.x, 540 + fromCentre.y}; }

  /// One frame with these pointer changes (and keys/text set before it).
  void Pointer(engine::PointerPhase phase, engine::Vec2 fromCentre, int id = 0) {
    engine::Input::PushPointer({phase, id, At(fromCentre)});
  }
  void Step() {
    Frames(1, 1.0f / 60);
    engine::Input::NewFrame();
  }
  /// A press and release pushed together: the press is seen in one frame, the release in the next.
  void Tap(engine::Vec2 fromCentre, int id = 0) {
    Pointer(engine::PointerPhase::Down, fromCentre, id);
    Pointer(engine::PointerPhase::Up, fromCentre, id);
    Step();
    Step();
  }
  void Key(engine::Key k) {
    engine::Input::SetKey(k, true);
    Step();
    engine::Input::SetKey(k, false);
  }

  engine::Scene* scene = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
