// The simulated advert network: answers that take their time and come only on the main thread, a
// full-screen advert that shuts out the game until it has run, and failures made on purpose.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AdNetworkDef;
using engine::PointerPhase;
using engine::SimulatedAdNetwork;
using engine::Vec2;

// Writes down every answer it hears.
struct Recorder : engine::AdsInitializationListener, engine::AdsLoadListener, engine::AdsShowListener {
  // Answers in the order they arrived, one line of text each, so a test checks wording, order and
  // number in a single comparison.
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("initialized"); }
  // Initialisation is the one step whose message is kept. The load and show failures below write
  // down the advert's id and the error's name and drop their message.
  void OnInitializationFailed(engine::AdsInitializationError e, const std::string& message) override {
    heard.push_back(std::string("initialize failed ") + engine::NameOf(e) + ": " + message);
  }
  void OnLoadComplete(const std::string& id) override { heard.push_back("loaded " + id); }
  void OnLoadFailure(const std::string& id, engine::AdsLoadError e, const std::string&) override {
    heard.push_back("load failed " + id + " " + engine::NameOf(e));
  }
  void OnShowFailure(const std::string& id, engine::AdsShowError e, const std::string&) override {
    heard.push_back("show failed " + id + " " + engine::NameOf(e));
  }
  void OnShowStart(const std::string& id) override { heard.push_back("start " + id); }
  void OnShowClick(const std::string& id) override { heard.push_back("click " + id); }
  void OnShowComplete(const std::string& id, engine::AdsShowCompletionState s) override {
    heard.push_back("complete " + id + " " + engine::NameOf(s));
  }
  // The exchange leaves the list empty, so each check sees just what was heard since the last
  // Take. A test that reads heard without Take leaves the entries for the next check.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

// Tests drive a SimulatedAdNetwork by frames of 0.1 s and compare what the Recorder heard. The
// network's timing comes from def, so a test that wants a failure must change def before it builds
// its network. Input is pushed first and takes effect in the frames run after it. Networks are
// locals of the tests and so are destroyed before the fixture's def and heard.
class AdvertsTest : public testsupport::EngineTest {
 protected:
  // Input, the event system and the screen size are static state that outlives a test, so each
  // test starts by clearing what an earlier one may have left. The times are short and differ from
  // each other: 5 frames to initialise, 10 to load, 30 to count down.
  AdvertsTest() {
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSize(1920, 1080);  // the advert's canvas is at scale 1: canvas units are pixels
    def.initializeSeconds = 0.5;
    def.loadSeconds = 1;
    def.countdownSeconds = 3;
  }
  ~AdvertsTest() override {
    engine::Input::Reset();
    // The size is global, so it is set back for the tests that run afterwards.
    engine::Screen::SetSize(1280, 720);
  }
  /// Frames of a tenth of a second, with this frame's input cleared after each as the input system does.
  void Tenths(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1, 0.1f);
      engine::Input::NewFrame();
    }
  }
  // Both events are queued at once but handled in separate frames, so each tap also moves an
  // advert's countdown on by 0.2 s. The frame counts in the tests below include this.
  void Tap(Vec2 screen) {
    engine::Input::PushPointer({PointerPhase::Down, 0, screen});
    engine::Input::PushPointer({PointerPhase::Up, 0, screen});
    Tenths(2);  // the press, then the release a frame later
  }
  /// A network that has initialised and loaded "Rewarded_Android".
  std::unique_ptr<SimulatedAdNetwork> Loaded() {
    auto net = std::make_unique<SimulatedAdNetwork>(def);
    net->Initialize("5551234", true, &heard);
    Tenths(6);
    net->Load("Rewarded_Android", &heard);
    Tenths(11);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"initialized", "loaded Rewarded_Android"}));
    return net;
  }
  // Null as long as the persistent scene has no object named "Advert", so the first use after a
  // Show is an ASSERT. The object stays after the advert has closed, which lets a test ask IsOpen
  // then.
  engine::AdvertScreen* Screen() {
    engine::GameObject* o = E().Scenes().PersistentScene().Find("Advert");
    return o ? o->GetComponent<engine::AdvertScreen>() : nullptr;
  }

  AdNetworkDef def;
  Recorder heard;
};

TEST_F(AdvertsTest, InitialisationAnswersAfterAShortDelayAndNeedsAGameId) {
  SimulatedAdNetwork net(def);
  net.Initialize("5551234", true, &heard);
  Tenths(4);
  EXPECT_TRUE(heard.heard.empty());
  EXPECT_FALSE(net.IsInitialized());
  Tenths(1);
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"initialized"});
  EXPECT_TRUE(net.IsInitialized());

  // Every call answers, also once initialised; a load takes its second.
  net.Initialize("5551234", true, &heard);
  net.Load("Rewarded_Android", &heard);
  // Six frames cover the 0.5 s of initialising but not the 1 s of the load asked for at the same
  // time. The five that follow bring it to 1.1 s.
  Tenths(6);
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"initialized"});
  Tenths(5);
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"loaded Rewarded_Android"});

  // A second network, because the first is already initialised and the check below needs one that
  // never was.
  SimulatedAdNetwork noId(def);
  noId.Initialize("", true, &heard);
  Tenths(6);
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"initialize failed InvalidArgument: No game id was given"});
  EXPECT_FALSE(noId.IsInitialized());
}

TEST_F(AdvertsTest, AShownAdvertCoversTheScreenCountsDownAndCompletesWhenClosed) {
  // A button of the game, where the advert's close button will be.
  LoadScene("Shop", nullptr);
  auto& canvasObject = E().Scenes().ActiveScene()->CreateObject("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  auto& buttonObject = E().Scenes().ActiveScene()->CreateObject("Buy", &canvasObject);
  // The button is as large as the canvas, so both the middle and the place of the close button lie
  // on it, and any tap the advert let through would count.
  engine::RectTransform::Require(buttonObject).Place({0.5f, 0.5f}, {1920, 1080});
  buttonObject.AddComponent<engine::Image>();
  int gameClicks = 0;
  buttonObject.AddComponent<engine::Button>().onClick.AddListener([&] { ++gameClicks; });

  auto net = Loaded();
  const Vec2 middle{960, 540}, close{1920 - 160, 1080 - 90};
  net->Show("Rewarded_Android", &heard);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_TRUE(Screen()->IsOpen());
  EXPECT_EQ(Screen()->CountdownText(), "Reward in 3");
  Tenths(1);
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"start Rewarded_Android"});

  // Nothing beneath hears a tap; the advert itself does. It cannot be closed before its end.
  Tap(middle);
  Tap(close);
  // Pushed before the frame that should see it, since Tenths clears the input after each frame.
  engine::Input::PressButton("Cancel");
  Tenths(1);
  EXPECT_EQ(gameClicks, 0);
  // Two taps but one click reported.
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"click Rewarded_Android"});
  EXPECT_TRUE(net->Showing());
  // The seconds left are rounded up: 6 frames have run since Show, so 2.4 s remain and the text
  // still says 3.
  EXPECT_EQ(Screen()->CountdownText(), "Reward in 3");

  // Makes 32 frames since Show, or 3.2 s, just past the countdown of 3 s.
  Tenths(26);
  EXPECT_EQ(Screen()->CountdownText(), "Reward earned");
  EXPECT_EQ(engine::EventSystem::Selected(), Screen()->CloseButton()) << "Enter and the controller close it";
  EXPECT_TRUE(heard.heard.empty());
  Tap(close);
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"complete Rewarded_Android Completed"});
  EXPECT_FALSE(net->Showing());
  EXPECT_FALSE(Screen()->IsOpen());
  Tap(middle);
  // Exactly 1 also shows that the tap which closed the advert did not reach the button beneath it.
  EXPECT_EQ(gameClicks, 1) << "the game has its screen back";

  // The advert was used up.
  net->Show("Rewarded_Android", &heard);
  Tenths(1);
  // One load pays for one show, so another Load is needed before the next.
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"show failed Rewarded_Android NotReady"});
}

TEST_F(AdvertsTest, TheAdvertIsDrawnOverTheWholeGame) {
  engine::Scene& shop = LoadScene("Shop", nullptr);
  auto& canvasObject = shop.CreateObject("Canvas");
  // A high order for the game's own canvas, so the advert has to be drawn above more than canvases
  // of the default order.
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = 100;
  auto& game = shop.CreateObject("Game", &canvasObject);
  engine::RectTransform::Require(game).Stretch();
  game.AddComponent<engine::Image>().color = {1, 0, 0, 1};
  auto net = Loaded();
  // Pixels of the game's red, among all drawn.
  auto red = [] {
    engine::OffscreenDevice device(1920, 1080);
    engine::SceneRenderer::Render(device);
    engine::FrameImage image = device.ReadPixels();
    // Counts exact matches only, so a pixel in which the red is blended with something else is not
    // counted.
    int n = 0;
    for (int y = 0; y < 1080; ++y)
      for (int x = 0; x < 1920; ++x) n += image.At(x, y) == engine::Texture::Pack({1, 0, 0, 1});
    return n;
  };
  EXPECT_EQ(red(), 1920 * 1080);
  net->Show("Rewarded_Android", &heard);
  Tenths(1);
  EXPECT_EQ(red(), 0);
  // With the frame above this makes 3.1 s, after which Cancel closes the advert. In the test
  // before, the same button at 0.6 s did nothing.
  Tenths(30);
  engine::Input::PressButton("Cancel");
  Tenths(1);
  EXPECT_EQ(red(), 1920 * 1080);
}

TEST_F(AdvertsTest, EscapeClosesAnAdvertThatHasRun) {
  auto net = Loaded();
  net->Show("Rewarded_Android", &heard);
  Tenths(28);
  engine::Input::SetKey(engine::Key::Escape, true);
  Tenths(1);
  // Let go so that the Escape below is a new press and not the same key still held.
  engine::Input::SetKey(engine::Key::Escape, false);
  EXPECT_TRUE(net->Showing()) << "2.9 s of 3";
  Tenths(1);
  engine::Input::SetKey(engine::Key::Escape, true);
  Tenths(1);
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"start Rewarded_Android", "complete Rewarded_Android Completed"}));
}

TEST_F(AdvertsTest, EachStepFailsWhenToldToAndOutOfOrderCallsFail) {
  std::string error;
  ASSERT_TRUE(def.SetFailures("init", &error));
  {
    SimulatedAdNetwork net(def);
    net.Initialize("5551234", true, &heard);
    net.Show("Rewarded_Android", &heard);  // before any initialisation
    net.Load("Rewarded_Android", &heard);
    Tenths(6);
    // The two refusals come ahead of the initialisation's own answer, which still waits out its
    // 0.5 s although it is bound to fail.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{
                                "show failed Rewarded_Android NotInitialized",
                                "load failed Rewarded_Android InitializeFailed",
                                "initialize failed InternalError: Initialisation failed (injected failure)"}));
    EXPECT_FALSE(net.IsInitialized());
  }
  // Each call replaces the earlier choice: "init" is no longer in force, so the network below
  // initialises and fails only at its load.
  ASSERT_TRUE(def.SetFailures("load", &error));
  {
    SimulatedAdNetwork net(def);
    net.Initialize("5551234", true, &heard);
    Tenths(6);
    net.Load("Rewarded_Android", &heard);
    Tenths(11);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"initialized", "load failed Rewarded_Android NoFill"}));
  }
  ASSERT_TRUE(def.SetFailures("show", &error));
  {
    auto net = Loaded();
    net->Show("Rewarded_Android", &heard);
    Tenths(1);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{"show failed Rewarded_Android VideoPlayerError"});
    EXPECT_FALSE(net->Showing());
  }
  // The full name "initialize" is accepted as well as the short "init" used above, and steps can
  // be joined by commas.
  EXPECT_TRUE(def.SetFailures("initialize,load,show", &error));
  EXPECT_TRUE(def.failInitialize && def.failLoad && def.failShow);
  // One unknown name is enough to refuse the whole list, even though "load" before it is valid.
  // The message quotes the name at fault.
  EXPECT_FALSE(def.SetFailures("load,everything", &error));
  EXPECT_EQ(error, "unknown advert step 'everything' (use initialize, load or show)");
}

TEST_F(AdvertsTest, AListenerGoneBeforeItsAnswerHearsNothing) {
  SimulatedAdNetwork net(def);
  auto gone = std::make_unique<Recorder>();
  net.Initialize("5551234", true, gone.get());
  net.Initialize("5551234", true, &heard);
  // The network was handed a plain pointer, so destroying the listener must be enough to withdraw
  // it. The second listener, waiting for the same initialisation, still gets its answer.
  gone.reset();
  Tenths(6);  // ASan would catch a call into the freed listener
  EXPECT_EQ(heard.Take(), std::vector<std::string>{"initialized"});
}

}  // namespace
