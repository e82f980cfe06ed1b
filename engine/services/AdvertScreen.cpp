/*
 * Builds and runs a full-screen advert with a countdown, a progress bar and a close button that
 * works only once the time is up. Create builds the objects hidden; Open starts the clock and
 * shows them, and OnFrame then has Refresh bring text, bar and button up to date from the elapsed
 * time. The button and the cancel keys both end in CloseClicked, which closes the screen and then
 * calls onClose. Close called directly hides the screen without that call.
 */
#include "engine/services/AdvertScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

constexpr Color kBackdrop = Color::Bytes(24, 28, 52);
constexpr Color kText = Color::Bytes(245, 245, 250);
constexpr Color kAccent = Color::Bytes(255, 190, 60);
constexpr Color kTrack = Color::Bytes(255, 255, 255, 50);

GameObject& Element(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position = {}) {
  auto& o = parent.scene().CreateObject(name, &parent);
  RectTransform::Require(o).Place(anchor, size, position);
  return o;
}

TextLabel& Label(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, float fontSize, const char* text) {
  auto& label = Element(parent, name, anchor, size).AddComponent<TextLabel>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.color = kText;
  label.alignment = TextAnchor::MiddleCenter;
  return label;
}

}  // namespace

AdvertScreen& AdvertScreen::Create(Scene& scene) {
  auto& root = scene.CreateObject("Advert");
  RectTransform::Require(root);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = SORTING_ORDER;
  canvas.matchWidthOrHeight = 1;
  canvas.SetEnabled(false);

  // The whole screen: it catches every pointer, so nothing of the game beneath reacts.
  auto& panel = scene.CreateObject("Advert panel", &root);
  RectTransform::Require(panel).Stretch();
  panel.AddComponent<Image>().color = kBackdrop;
  auto& panelButton = panel.AddComponent<Button>();
  // The panel is a button only to take clicks; with equal colours it does not change under the
  // pointer.
  panelButton.colors.highlighted = panelButton.colors.normal;
  panelButton.colors.pressed = panelButton.colors.normal;
  panelButton.colors.selected = panelButton.colors.normal;

  TextLabel& title = Label(panel, "Title", {0.5f, 0.64f}, {1600, 160}, 110, "Advert");
  title.bold = true;
  Label(panel, "Message", {0.5f, 0.5f}, {1600, 80}, 46, "Watch it to the end for your reward");
  auto& track = Element(panel, "Progress", {0.5f, 0.38f}, {1000, 24});
  track.AddComponent<Image>().color = kTrack;
  auto& fillObject = track.scene().CreateObject("Fill", &track);
  RectTransform::Require(fillObject).Stretch();
  auto& fill = fillObject.AddComponent<Image>();
  fill.color = kAccent;
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.raycastTarget = false;
  TextLabel& countdown = Label(panel, "Countdown", {0.5f, 0.3f}, {1000, 70}, 44, "");

  auto& closeObject = Element(panel, "Close", {1, 1}, {240, 100}, {-160, -90});
  closeObject.AddComponent<Image>().color = kAccent;
  auto& close = closeObject.AddComponent<Button>();
  close.interactable = false;
  Label(closeObject, "Label", {0.5f, 0.5f}, {240, 100}, 44, "Close").color = kBackdrop;
  panel.SetActive(false);

  // Sits on the root and not on the panel, which Open and Close switch on and off.
  auto& screen = root.AddComponent<AdvertScreen>();
  screen.canvas_ = canvas;
  screen.panel_ = panel;
  screen.title_ = title;
  screen.countdown_ = countdown;
  screen.progress_ = fill;
  screen.close_ = close;
  // The handlers hold a Ref and test it on each click, so they do nothing when the screen is gone.
  Ref<AdvertScreen> self = screen;
  panelButton.onClick.AddListener([self] {
    if (AdvertScreen* s = self.get(); s && s->open_ && s->onClick) s->onClick();
  });
  close.onClick.AddListener([self] {
    if (AdvertScreen* s = self.get()) s->CloseClicked();
  });
  return screen;
}

void AdvertScreen::Open(const std::string& title, double seconds) {
  openedAt_ = Time::RealtimeSinceStartup();
  // A negative length counts as 0: the advert can be closed at once, and its bar is full.
  length_ = seconds > 0 ? seconds : 0;
  open_ = true;
  // Held until Close resets it; a second Open replaces it.
  block_.emplace();
  // Typing goes nowhere while the advert covers the game.
  if (InputField* field = EventSystem::Focused()) field->DeactivateInputField();
  EventSystem::SetSelected(nullptr);
  if (TextLabel* t = title_.get()) t->SetText(title);
  if (Canvas* c = canvas_.get()) c->SetEnabled(true);
  if (GameObject* p = panel_.get()) p->SetActive(true);
  // Sets the countdown, bar and button before the first frame, so nothing of the last advert
  // shows.
  Refresh();
}

void AdvertScreen::Close() {
  if (!open_) return;
  open_ = false;
  block_.reset();
  if (Button* b = close_.get()) {
    // The selection is let go before the button is switched off, so it does not stay on a hidden
    // button.
    if (EventSystem::Selected() == b) EventSystem::SetSelected(nullptr);
    b->interactable = false;
  }
  if (GameObject* p = panel_.get()) p->SetActive(false);
  if (Canvas* c = canvas_.get()) c->SetEnabled(false);
}

bool AdvertScreen::CanClose() const { return open_ && Elapsed() >= length_; }

const std::string& AdvertScreen::CountdownText() const {
  static const std::string none;
  return countdown_ ? countdown_->Text() : none;
}

Button* AdvertScreen::CloseButton() const { return close_.get(); }

double AdvertScreen::Elapsed() const { return Time::RealtimeSinceStartup() - openedAt_; }

void AdvertScreen::OnFrame() {
  // Runs even while the screen is closed, and may itself open or close it, so open_ is tested only
  // afterwards.
  if (onFrame) onFrame();
  if (!open_) return;
  Refresh();
  if (CanClose() && (Input::GetButtonDown("Cancel") || Input::GetKeyDown(Key::Escape))) CloseClicked();
}

void AdvertScreen::Refresh() {
  const bool done = CanClose();
  if (TextLabel* t = countdown_.get()) {
    // Rounded up, so a 15 second advert reads 15 at 0.4 seconds (14.6 left) and still 1 at 14.2.
    const int left = static_cast<int>(std::ceil(length_ - Elapsed()));
    t->SetText(done ? "Reward earned" : "Reward in " + std::to_string(left));
  }
  if (Image* bar = progress_.get()) bar->SetFillAmount(length_ > 0 ? static_cast<float>(Elapsed() / length_) : 1.0f);
  if (Button* b = close_.get()) {
    b->interactable = done;
    // Selected, so Enter and the controller close it; nothing beneath can be chosen meanwhile.
    Selectable* want = done ? b : nullptr;
    if (EventSystem::Selected() != want) EventSystem::SetSelected(want);
  }
}

void AdvertScreen::CloseClicked() {
  if (!CanClose()) return;
  // Closed first, so onClose sees a closed screen and may open the next advert without it being
  // shut again.
  Close();
  if (onClose) onClose();
}

}  // namespace engine
