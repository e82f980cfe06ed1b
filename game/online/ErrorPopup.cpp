/*
 * Connects the popup's buttons to showing and hiding its canvas object, and gives static callers a
 * way to reach a live popup. OnCreate has to run before ShowError, because it publishes the
 * instance and attaches the listeners.
 */
#include "game/online/ErrorPopup.h"

#include "engine/core/GameObject.h"

namespace game {

void ErrorPopup::OnCreate() {
  _instance = this;
  // The listeners hold this reference instead of the raw pointer and test it on each click, so a
  // click after the popup is gone does nothing.
  engine::Ref<ErrorPopup> self = this;
  if (engine::Button* open = openPopupButton.get()) {
    open->onClick.AddListener([self] {
      if (ErrorPopup* p = self.get()) p->OnOpenPopup();
    });
    open->gameObject().SetActive(false);
  }
  for (const engine::Ref<engine::Button>& ref : closePopupButtons)
    if (engine::Button* close = ref.get())
      close->onClick.AddListener([self] {
        if (ErrorPopup* p = self.get()) p->OnClosePopup();
      });
}

void ErrorPopup::OnDestroy() {
  if (engine::Button* open = openPopupButton.get()) open->onClick.RemoveAllListeners();
  for (const engine::Ref<engine::Button>& ref : closePopupButtons)
    if (engine::Button* close = ref.get()) close->onClick.RemoveAllListeners();
  _instance = nullptr;
}

void ErrorPopup::OnOpenPopup() {
  if (engine::Canvas* canvas = popupCanvas.get()) canvas->gameObject().SetActive(true);
}

void ErrorPopup::OnClosePopup() {
  if (engine::Canvas* canvas = popupCanvas.get()) canvas->gameObject().SetActive(false);
  // With the flag off the button stays visible, so the player can open the same text again.
  if (engine::Button* open = openPopupButton.get(); open && removeButtonOnClosePopup) open->gameObject().SetActive(false);
}

void ErrorPopup::ShowError(const std::string& errorText) {
  ErrorPopup* popup = _instance.get();
  if (!popup) return;
  // The text is set before anything is shown, so the popup does not open with the previous error.
  if (engine::TextLabel* text = popup->errorTextMesh.get()) text->SetText(errorText);
  if (engine::Button* open = popup->openPopupButton.get())
    open->gameObject().SetActive(true);
  else
    popup->OnOpenPopup();
}

}  // namespace game
