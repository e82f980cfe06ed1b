// The version label, web links and the rating button and popup.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/RateButton.h"
#include "game/ui/RatePopup.h"
#include "game/ui/VersionTextScript.h"
#include "game/ui/WebLinkScript.h"
#include "tests/support/EngineTest.h"

namespace {

// Checks small menu scripts through what they write: label text, active flags, stored preferences,
// the log and the addresses handed to the URL opener. The fixture's opener records addresses in a
// list, so no browser is started. The rating tests share two stored numbers, "sessions" and
// "rateClicked": the popup writes the second and the button reads both.
class MenuWidgetsTest : public testsupport::EngineTest {
 protected:
  engine::Scene* scene = &EmptyScene();
  std::vector<std::string> opened;

  MenuWidgetsTest() {
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  // The opener captures this fixture, so it must be taken out before the fixture is gone.
  ~MenuWidgetsTest() override { engine::Application::SetUrlOpener(nullptr); }
};

TEST_F(MenuWidgetsTest, TheVersionLabelShowsVAndTheVersion) {
  auto& o = scene->CreateObject("Version");
  auto& label = o.AddComponent<engine::TextLabel>();
  o.AddComponent<game::VersionTextScript>();
  Frames(1);
  EXPECT_EQ(label.Text(), "v." + engine::Application::Version());
  // The whole text must match, with one digit to a part and at least two parts: "v.1.2" passes,
  // "v.1" and "v.1.10" do not.
  EXPECT_TRUE(std::regex_match(label.Text(), std::regex(R"(v\.\d(\.\d)+)"))) << label.Text();
}

TEST_F(MenuWidgetsTest, TheRateButtonShowsAfterTwoLongSessionsUntilTheLinkIsFollowed) {
  struct Case {
    int sessions, rated;
    bool shown;
  };
  // The step lies between one and two sessions, and a followed link hides the button however many
  // sessions there are.
  const Case cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, true}, {7, 0, true}, {2, 1, false}, {40, 1, false}};
  for (const auto& c : cases) {
    engine::Prefs::SetInt("sessions", c.sessions);
    engine::Prefs::SetInt("rateClicked", c.rated);
    // Buttons from earlier cases stay in the scene. Clearing the log leaves this case's line alone
    // in it, and the comparison would also catch an old button logging again.
    log.Clear();
    auto& button = scene->CreateObject("RateButton");
    button.AddComponent<game::RateButton>();
    Frames(1);
    EXPECT_EQ(button.ActiveSelf(), c.shown) << c.sessions << " sessions, rated " << c.rated;
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              std::vector<std::string>{"sessions: " + std::to_string(c.sessions) + "  rated: " + std::to_string(c.rated)});
  }
}

TEST_F(MenuWidgetsTest, TheRatePopupOpensTheStoreAndRemembersItOnlyWhenOpened) {
  auto& popup = scene->CreateObject("RatePopup").AddComponent<game::RatePopup>();
  // A refused address must neither reach the opener nor count as rated, or the button would vanish
  // without a visit to the store.
  popup.OpenURL("javascript:alert(1)");
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(engine::Prefs::GetInt("rateClicked"), 0);

  popup.OpenURL("https://store.example/ragwing");
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/ragwing"});
  EXPECT_EQ(engine::Prefs::GetInt("rateClicked"), 1);

  // Nine sessions alone would show the button, so it is the popup's stored click that hides it.
  engine::Prefs::SetInt("sessions", 9);  // from now on the button stays away
  auto& button = scene->CreateObject("RateButton");
  button.AddComponent<game::RateButton>();
  Frames(1);
  EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(MenuWidgetsTest, AWebLinkOpensItsAddress) {
  game::WebLinkScript::OpenUrl("https://ragwing.example");
  // Refused by its scheme: the list below still holds just the https address.
  game::WebLinkScript::OpenUrl("file:///etc/passwd");
  EXPECT_EQ(opened, std::vector<std::string>{"https://ragwing.example"});
}

}  // namespace
