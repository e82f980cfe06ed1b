// Rewarded adverts and the error popup: an advert is loaded only below 50 money, the button works
// only while one is loaded, every completion pays, and failures reach the player in their language.
#include <gtest/gtest.h>

#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CreationBatch.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/online/AdsInitialiser.h"
#include "game/online/AdsManager.h"
#include "game/online/ErrorPopup.h"
#include "tests/game/online/OnlineTest.h"

namespace {

using engine::LogLevel;
using game::LocalisationSystem;

// An advert client that notes each call and answers only when the test says so.
class FakeAdverts : public engine::AdvertClient {
 public:
  // Set by the tests and not by Initialize, so a client can be asked to start and still not be
  // ready.
  bool initialized = false;
  // One entry per call in order, so a comparison of the whole list also catches calls that should
  // not have been made.
  std::vector<std::string> calls;
  // Each listener is null until its call is made and then holds the latest one given. A test
  // answers through it, so it must first cause the matching call.
  engine::AdsInitializationListener* initListener = nullptr;
  engine::AdsLoadListener* loadListener = nullptr;
  engine::AdsShowListener* showListener = nullptr;

  void Initialize(const std::string& gameId, bool testMode, engine::AdsInitializationListener* l) override {
    calls.push_back("initialize " + gameId + (testMode ? " test" : ""));
    initListener = l;
  }
  bool IsInitialized() const override { return initialized; }
  void Load(const std::string& id, engine::AdsLoadListener* l) override {
    calls.push_back("load " + id);
    loadListener = l;
  }
  void Show(const std::string& id, engine::AdsShowListener* l) override {
    calls.push_back("show " + id);
    showListener = l;
  }
};

/// What the shop scene holds: the advert object with its button, and the error popup.
struct Shop {
  game::AdsInitialiser* initialiser = nullptr;
  game::AdsManager* manager = nullptr;
  engine::Button* button = nullptr;
  engine::GameObject* popup = nullptr;
  engine::TextLabel* popupText = nullptr;
};

class AdvertsTest : public onlinetest::OnlineTest {
 protected:
  // The language and tables are static and would carry over to the next test, so they are reset
  // here.
  ~AdvertsTest() override {
    LocalisationSystem::Reset();
    LocalisationSystem::language = LocalisationSystem::Language::Spanish;
  }
  FakeAdverts& Fake() {
    auto fake = std::make_unique<FakeAdverts>();
    // The reference is taken before the pointer is moved away. The installed client owns the fake,
    // so the reference is good only until another client replaces it.
    FakeAdverts& ads = *fake;
    engine::AdvertClient::Install(std::move(fake));
    return ads;
  }
  /// The advert object as content makes it: its completion adds 25 money.
  Shop MakeShop(bool withInitialiser = true) {
    Shop s;
    // The batch is held in an optional so that it can be closed by hand before the function
    // returns.
    std::optional<engine::CreationBatch> batch(std::in_place, E());
    auto& popupRoot = scene->CreateObject("Error popup");
    s.popup = &scene->CreateObject("Popup");
    auto& canvas = s.popup->AddComponent<engine::Canvas>();
    s.popupText = &scene->CreateObject("Text", s.popup).AddComponent<engine::TextLabel>();
    // The popup starts hidden, so a test that finds it active knows that an error opened it.
    s.popup->SetActive(false);
    auto& popup = popupRoot.AddComponent<game::ErrorPopup>();
    popup.popupCanvas = canvas;
    popup.errorTextMesh = s.popupText;

    auto& adverts = scene->CreateObject("Adverts");
    s.button = &scene->CreateObject("Watch", &adverts).AddComponent<engine::Button>();
    // Without this component nothing asks the client to initialise, which suits a client that is
    // ready already.
    if (withInitialiser) {
      s.initialiser = &adverts.AddComponent<game::AdsInitialiser>();
      s.initialiser->androidGameId = "5551234";
    }
    s.manager = &adverts.AddComponent<game::AdsManager>();
    s.manager->_showAdButton = s.button;
    s.manager->moneyVariable = money;
    // Without this flag the manager writes no lines, and the log checks in the tests would find
    // nothing.
    s.manager->log = true;
    // This makes the press go through the button, which ignores it while not interactable; a test
    // that calls ShowAd directly goes past that guard.
    s.button->onClick.Wire(engine::Ref<game::AdsManager>(s.manager), &game::AdsManager::ShowAd);
    // The pay lies in this wiring and not in the manager: each time OnAdComplete fires, 25 is
    // added to the money.
    s.manager->OnAdComplete.Wire(engine::Ref<game::IntVariable>(money), &game::IntVariable::Add, 25);
    // Closing the batch lets the components start, so the client has had its first call by the
    // time the shop is returned.
    batch.reset();
    return s;
  }
};

TEST_F(AdvertsTest, AnAdvertIsLoadedWhenTheClientIsReadyOnlyWhileTheMoneyIsBelowFifty) {
  FakeAdverts& ads = Fake();
  // 49 and 50 are the two sides of the limit, and 0 and 500 lie well away from it.
  for (int cash : {49, 50, 0, 500}) {
    SCOPED_TRACE(cash);
    money.SetValue(cash);
    ads.calls.clear();
    log.Clear();
    Shop shop = MakeShop();
    EXPECT_EQ(ads.calls, std::vector<std::string>{"initialize 5551234 test"});
    EXPECT_FALSE(shop.button->interactable);
    ads.initListener->OnInitializationComplete();
    // Below 50 the calls are initialize and load; from 50 up it stays at initialize.
    EXPECT_EQ(ads.calls.size(), cash < 50 ? 2u : 1u);
    // The loading line is expected at all four amounts, 50 and 500 included, so `calls` is what
    // tells whether a load was really requested.
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Vantor Ads initialization complete.", "Loading Ad: Rewarded_Android"}));
  }
  // A manager made once the client is ready loads at once.
  ads.initialized = true;
  // There is no initialiser in this shop, so the manager has to ask the client whether it is ready
  // instead of waiting to be told.
  ads.calls.clear();
  money.SetValue(10);
  MakeShop(false);
  EXPECT_EQ(ads.calls, std::vector<std::string>{"load Rewarded_Android"});
}

TEST_F(AdvertsTest, TheButtonWorksOnlyWhileAnAdvertOfItsOwnUnitIsLoaded) {
  FakeAdverts& ads = Fake();
  money.SetValue(10);
  Shop shop = MakeShop();
  int loaded = 0, failed = 0;
  shop.manager->OnAdLoaded.AddListener([&] { ++loaded; });
  shop.manager->OnAdLoadFailed.AddListener([&] { ++failed; });
  ads.initListener->OnInitializationComplete();

  // The manager asked for Rewarded_Android, so an answer for another unit must leave the button,
  // the flag and the event alone.
  ads.loadListener->OnLoadComplete("Rewarded_iOS");
  EXPECT_FALSE(shop.button->interactable);
  EXPECT_FALSE(shop.manager->adLoaded);
  EXPECT_EQ(loaded, 0);
  ads.loadListener->OnLoadComplete("Rewarded_Android");
  EXPECT_TRUE(shop.button->interactable);
  EXPECT_TRUE(shop.manager->adLoaded);
  EXPECT_EQ(loaded, 1);

  // The first press shows the advert and turns the button off, so the second does nothing and
  // `calls` holds a single show.
  shop.button->OnSubmit();
  shop.button->OnSubmit();  // pressed again while the advert shows: the button is off
  EXPECT_FALSE(shop.button->interactable);
  EXPECT_FALSE(shop.manager->adLoaded);
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"initialize 5551234 test", "load Rewarded_Android",
                                                 "show Rewarded_Android"}));

  log.Clear();
  ads.loadListener->OnLoadFailure("Rewarded_Android", engine::AdsLoadError::NoFill, "none left");
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(shop.button->interactable);
  EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Error loading Ad Unit Rewarded_Android: NoFill - none left"});
  shop.manager->log = false;
  // The event fires with logging off as well; the log still holds the one line from the failure
  // before.
  ads.loadListener->OnLoadFailure("Rewarded_Android", engine::AdsLoadError::Timeout, "slow");
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(log.Texts().size(), 1u) << "the line only with `log`";
}

TEST_F(AdvertsTest, EveryCompletionPaysWhateverItsStateOrUnit) {
  FakeAdverts& ads = Fake();
  money.SetValue(10);
  Shop shop = MakeShop();
  // Called directly with nothing loaded. The client is asked all the same, and this hands the fake
  // its show listener.
  shop.manager->ShowAd();
  ads.showListener->OnShowStart("Rewarded_Android");
  ads.showListener->OnShowClick("Rewarded_Android");
  for (auto state : {engine::AdsShowCompletionState::Completed, engine::AdsShowCompletionState::Skipped,
                     engine::AdsShowCompletionState::Unknown})
    ads.showListener->OnShowComplete("Rewarded_Android", state);
  ads.showListener->OnShowComplete("Another_Unit", engine::AdsShowCompletionState::Completed);
  // Three states for its own unit and one completion for another make four payments: 10 + 4 * 25 =
  // 110.
  EXPECT_EQ(money.Value(), 110);
  EXPECT_EQ(log.Count(LogLevel::Info, "Ad Show Complete"), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Ad Show Start"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Ad Show Click"));
  // The two calls are initialize and show; 110 is also above the limit for loading.
  EXPECT_EQ(ads.calls.size(), 2u) << "no new advert is loaded after a show";
}

TEST_F(AdvertsTest, FailuresReachThePlayerInTheirLanguage) {
  FakeAdverts& ads = Fake();
  money.SetValue(10);
  LocalisationSystem::language = LocalisationSystem::Language::English;
  Shop shop = MakeShop();
  // The reason goes to the log with its code, while the player gets the general text in the
  // current language.
  ads.initListener->OnInitializationFailed(engine::AdsInitializationError::InvalidArgument, "No game id was given");
  EXPECT_TRUE(shop.popup->ActiveSelf());
  EXPECT_EQ(shop.popupText->Text(), "Ads are not available right now. Please try again later.");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Vantor Ads Initialization Failed: InvalidArgument - No game id was given"));
  EXPECT_EQ(ads.calls.size(), 1u) << "nothing is loaded";

  // Hidden again so that the next check sees the popup opened by the second failure and not left
  // over from the first.
  shop.popup->SetActive(false);
  // The text is looked up when the failure arrives, so a change of language takes effect on the
  // next error.
  LocalisationSystem::language = LocalisationSystem::Language::Spanish;
  shop.manager->ShowAd();
  ads.showListener->OnShowFailure("Rewarded_Android", engine::AdsShowError::NotReady, "not loaded");
  EXPECT_TRUE(shop.popup->ActiveSelf());
  EXPECT_EQ(shop.popupText->Text(), "No se pudo mostrar el anuncio. Inténtalo de nuevo.");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Error showing Ad Unit Rewarded_Android: NotReady - not loaded"));
  EXPECT_FALSE(shop.button->interactable);
}

TEST_F(AdvertsTest, OnTheSimulatedNetworkAnAdvertIsWatchedToTheEndAndPays) {
  engine::AdNetworkDef def;
  def.countdownSeconds = 2;
  engine::AdvertClient::Configure(def);
  // 30 is below the limit of 50; with more money nothing would be loaded and the wait below would
  // not end with a working button.
  money.SetValue(30);
  Shop shop = MakeShop();
  ASSERT_TRUE(RunUntil([&] { return shop.button->interactable; }));
  shop.button->OnSubmit();
  Frames(50, 0.1f);  // five seconds: the countdown is over, but nothing pays before it is closed
  EXPECT_EQ(money.Value(), 30);
  // Closing the finished advert is what completes it and pays: 30 + 25 = 55.
  engine::Input::PressButton("Cancel");
  Frames(1);
  EXPECT_EQ(money.Value(), 55);
  EXPECT_FALSE(shop.button->interactable) << "after a show the button waits for another load";

  // With showing made to fail, the player is told so.
  def.failShow = true;
  engine::AdvertClient::Configure(def);
  LocalisationSystem::language = LocalisationSystem::Language::English;
  // The money stands at 55 after the first advert, which would stop the next load, so it is
  // brought below 50 again.
  money.SetValue(20);
  Shop failing = MakeShop();
  ASSERT_TRUE(RunUntil([&] { return failing.button->interactable; }));
  failing.button->OnSubmit();
  ASSERT_TRUE(RunUntil([&] { return failing.popup->ActiveSelf(); }));
  EXPECT_EQ(failing.popupText->Text(), "The ad could not be shown. Please try again.");
  // A failed show does not fire OnAdComplete, so the 20 is untouched.
  EXPECT_EQ(money.Value(), 20);
}

// --- the error popup ---

struct PopupParts {
  // `canvas` is the object that is shown and hidden, separate from the object that carries the
  // ErrorPopup. `open` is null when the popup was made without an open button.
  game::ErrorPopup* popup;
  engine::GameObject* canvas;
  engine::Button *close, *open;
};

class ErrorPopupTest : public onlinetest::OnlineTest {
 protected:
  PopupParts Make(bool withOpenButton, bool removeButton = false) {
    std::optional<engine::CreationBatch> batch(std::in_place, E());
    auto& root = scene->CreateObject("Error popup");
    auto& canvasObject = scene->CreateObject("Popup");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvasObject.SetActive(false);
    PopupParts p{&root.AddComponent<game::ErrorPopup>(), &canvasObject,
                 &scene->CreateObject("Close", &canvasObject).AddComponent<engine::Button>(), nullptr};
    // Wired and added listeners are counted apart, so this one lets a later test see that the
    // popup takes back just its own.
    p.close->onClick.Wire([] {});  // something of the scene's own
    // The button hangs under the root and not under the popup's canvas object, so it can show
    // while the popup is hidden.
    if (withOpenButton) p.open = &scene->CreateObject("Open", &root).AddComponent<engine::Button>();
    p.popup->popupCanvas = canvas;
    p.popup->errorTextMesh = scene->CreateObject("Text", &canvasObject).AddComponent<engine::TextLabel>();
    p.popup->closePopupButtons = {p.close};
    p.popup->openPopupButton = p.open;
    p.popup->removeButtonOnClosePopup = removeButton;
    // The popup starts when the batch closes, so ShowError can find it and the close button
    // already works when the parts are returned.
    batch.reset();
    return p;
  }
};

TEST_F(ErrorPopupTest, WithoutAnOpenButtonAnErrorOpensThePopupAtOnce) {
  // ShowError is static and has to cope with there being no popup to show the text in.
  game::ErrorPopup::ShowError("Nobody hears this");  // no popup yet: nothing happens
  PopupParts p = Make(false);
  game::ErrorPopup::ShowError("Oops");
  EXPECT_TRUE(p.canvas->ActiveSelf());
  EXPECT_EQ(p.popup->errorTextMesh->Text(), "Oops");
  p.close->onClick.Invoke();
  EXPECT_FALSE(p.canvas->ActiveSelf());
}

TEST_F(ErrorPopupTest, WithAnOpenButtonAnErrorShowsOnlyTheButtonAndATapOpensThePopup) {
  // The popup of the first pass is still in the scene during the second; that does no harm because
  // the newest popup takes the errors.
  for (bool remove : {false, true}) {
    SCOPED_TRACE(remove);
    PopupParts p = Make(true, remove);
    EXPECT_FALSE(p.open->gameObject().ActiveSelf()) << "hidden until there is an error";
    game::ErrorPopup::ShowError("Oops");
    EXPECT_TRUE(p.open->gameObject().ActiveSelf());
    EXPECT_FALSE(p.canvas->ActiveSelf());
    p.open->onClick.Invoke();
    EXPECT_TRUE(p.canvas->ActiveSelf());
    p.close->onClick.Invoke();
    EXPECT_FALSE(p.canvas->ActiveSelf());
    // Closing leaves the open button in place so that the error can be read again, unless the
    // popup was told to remove it.
    EXPECT_EQ(p.open->gameObject().ActiveSelf(), !remove);
  }
}

TEST_F(ErrorPopupTest, TheLastPopupTakesTheErrorsAndDestroyingEitherLeavesNone) {
  // Separate declarators are evaluated in order, so `second` is made last and is the one that
  // takes the errors.
  PopupParts first = Make(false), second = Make(false);
  game::ErrorPopup::ShowError("Oops");
  EXPECT_FALSE(first.canvas->ActiveSelf());
  EXPECT_TRUE(second.canvas->ActiveSelf());
  // Hidden by hand so that the last check can tell whether another error opens it.
  second.canvas->SetActive(false);

  // The first popup had already been replaced, yet destroying it clears the shared place for
  // errors, so the second receives none afterwards.
  engine::Destroy(first.popup->gameObject());
  Frames(1);
  // The popup added its own listener to the close button and has to take it off when destroyed, or
  // the button would call into a popup that is gone.
  EXPECT_EQ(first.close->onClick.ListenerCount(), 0u);
  EXPECT_EQ(first.close->onClick.WiredCount(), 1u) << "what the scene wired stays";
  game::ErrorPopup::ShowError("Oops");
  EXPECT_FALSE(second.canvas->ActiveSelf());
}

}  // namespace
