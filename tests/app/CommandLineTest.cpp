// The game's command line as a player types it: every bad value is one line naming its option and
// exit status 2; nowhere to save and no display are said plainly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Files.h"
#include "tests/support/EngineTest.h"

namespace {

// Runs the built game through the shell and judges it by exit status and error text. Each test has
// its own fixture object and so its own folder; stdout is discarded.
class CommandLineTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;

  // Runs the game with `args` (after `env`, e.g. "env -u DISPLAY"); keeps its error text.
  int Run(const std::string& args, const std::string& env = "") {
    // The binary and the error file are quoted here, while args goes in raw, so callers must quote
    // paths themselves. Each run overwrites the error file, so ErrText speaks of the last run
    // alone. Input comes from /dev/null, so the game cannot wait for typing.
    std::string cmd =
        env + " '" + RAGWING_GAME_BINARY + "' " + args + " >/dev/null 2>'" + Err().string() + "' </dev/null";
    int status = std::system(cmd.c_str());
    // The exit code has meaning only after a normal exit; -1 matches no status a test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path Err() const { return dir.Path() / "err.txt"; }
  // A missing file reads as empty text, so a test looking for a message fails with a plain
  // mismatch.
  std::string ErrText() const { return engine::Files::ReadAll(Err()).value_or(""); }
  // Keeps saves and the log inside the test's folder, away from a real player's data.
  std::string Data() const { return "--data-dir '" + (dir.Path() / "data").string() + "'"; }
  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // game starts. The returned path is already quoted for the shell.
  std::string Put(const std::string& name, const std::string& text) const {
    std::ofstream(dir.Path() / name) << text;
    return "'" + (dir.Path() / name).string() + "'";
  }
};

TEST_F(CommandLineTest, EveryBadValueIsAUsageErrorThatNamesItsOption) {
  const std::string script = Put("bad-script.txt", "0.5 Jump 1\n0.2 Jump 0\n");
  const std::string file = Put("plain.txt", "not a folder");
  // The quoted forms of folder, file and pipe serve twice: as shell words in args and as the
  // quoted value in the expected message. The shell joins a quoted folder and a following /missing
  // into one word.
  const std::string folder = "'" + dir.Path().string() + "'";
  // Opening a pipe for reading blocks until a writer comes, and none does here, so the game has to
  // refuse it by its file type; otherwise the run would hang.
  ASSERT_EQ(::mkfifo((dir.Path() / "pipe").c_str(), 0644), 0);
  const std::string pipe = "'" + (dir.Path() / "pipe").string() + "'";
  // The bot's name is checked by the name prompt's rules before anything is sent (no server here).
  const std::string bot = "--headless --bot --scene 4PointsLevel --services http://127.0.0.1:9 --bot-name ";
  // Shared ending of the name cases, which step just outside the rules: ab has 2 characters,
  // Abcdefghijk has 11, and a space or a hyphen is not among the allowed signs.
  const std::string rules = " is not a name the game takes: 3 to 10 ASCII letters, digits or the signs between Z and a, and no forbidden word";
  const std::string forbidden = "ArSe";  // a line of the shipped list, in other capitals
  // args is the shell text after the program's name; line is the expected message without its
  // leading "ragwing: ".
  struct Case {
    std::string args, line;
  };
  // Values sit at or past a limit or carry trailing text, so a parser that stops at the first bad
  // character, as in 0.02s, would be caught. The first number exceeds even 64 bits and must be
  // reported as out of range, not wrap around. Relations between options are covered too, such as
  // --bot-name without --bot.
  const Case cases[] = {
      {"--frames 99999999999999999999", "--frames: '99999999999999999999' is not a whole number from 0 to 1000000000"},
      {"--frames -1", "--frames: '-1' is not a whole number from 0 to 1000000000"},
      {"--frames 2.5", "--frames: '2.5' is not a whole number from 0 to 1000000000"},
      {"--frames", "--frames: 1 required N missing"},
      {"--dt nan", "--dt: 'nan' is not a number of seconds from 0.0001 to 1"},
      {"--dt 0", "--dt: '0' is not a number of seconds from 0.0001 to 1"},
      {"--dt 0.02s", "--dt: '0.02s' is not a number of seconds from 0.0001 to 1"},
      {"--window 1280x720junk",
       "--window: '1280x720junk' is not a size WxH from 160x120 to 16384x16384, e.g. 1280x720"},
      {"--window 100x100", "--window: '100x100' is not a size WxH from 160x120 to 16384x16384, e.g. 1280x720"},
      {"--vsync maybe", "--vsync: 'maybe' is neither on nor off"},
      {"--seed -1", "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
      {"--lang 123", "--lang: '123' is not a language code (two or three letters, e.g. es, ca or pt_BR)"},
      {"--data-dir ''", "--data-dir: the folder's name is empty"},
      {"--assets " + folder + "/missing", "--assets: '" + dir.Path().string() + "/missing' does not exist"},
      {"--assets " + file, "--assets: " + file + " is not a folder"},
      {"--assets " + folder, "--assets: " + folder + " holds no resources/ folder"},
      {"--input-script " + script,
       "--input-script: " + dir.Path().string() + "/bad-script.txt: line 2: time 0.2 is earlier"},
      {"--input-script " + pipe, "--input-script: " + pipe + " is not a regular file"},
      {"--screenshot " + folder + "/shot.jpg",
       "--screenshot: '" + dir.Path().string() + "/shot.jpg' does not name a .png file"},
      {"--screenshot " + folder + "/no/shot.png",
       "--screenshot: the folder '" + dir.Path().string() + "/no' does not exist"},
      {"--font " + folder, "--font: " + folder + " is a folder, not a file"},
      {"--font " + file, "--font: " + file + " is not a font"},
      {"--services ftp://host", "--services: Not a services URL"},
      {"--ads-fail lod", "--ads-fail: unknown advert step 'lod' (use initialize, load or show)"},
      {"--list-scenes=1", "--list-scenes: is a switch and takes no value"},
      {"--scene Nowhere --headless --frames 1", "--scene: no scene named 'Nowhere'; scenes: "},
      {"--frames 3 --frames 4", "--frames: At Most 1 required but received 2"},
      {"--fullscreen=2", "--fullscreen: is a switch and takes no value"},
      {"--framez 3", "The following arguments were not expected: 3 --framez"},
      {"stray", "The following argument was not expected: stray"},
      {"--bot-name Ann", "--bot-name: names the bot's player, so it needs --bot"},
      {"--bot --bot-name ''", "--bot-name: the name is empty"},
      {"--bot --scene 4PointsLevel --bot-name Ann",
       "--bot-name: the name goes to a server, so it needs an online --services http(s)://host:port"},
      {"--bot --scene 4PointsLevel --services local --bot-name Ann",
       "--bot-name: the name goes to a server, so it needs an online --services http(s)://host:port"},
      {"--headless --bot --scene Level1 --services http://127.0.0.1:9 --bot-name Ann",
       "--bot-name: the bot plays under a name only in the endless mode, --scene 4PointsLevel"},
      {bot + "ab", "--bot-name: 'ab'" + rules},
      {bot + "Abcdefghijk", "--bot-name: 'Abcdefghijk'" + rules},
      {bot + "'Ann Lee'", "--bot-name: 'Ann Lee'" + rules},
      {bot + "Ann-1", "--bot-name: 'Ann-1'" + rules},
      {bot + forbidden, "--bot-name: '" + forbidden + "'" + rules},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // Adds the test's data folder in front unless the case begins with --data-dir itself, so that
    // option is not given twice: "--dt 0" runs as --data-dir '.../data' --dt 0.
    EXPECT_EQ(Run((c.args.rfind("--data-dir", 0) == 0 ? "" : Data() + " ") + c.args), 2);
    // A search for part of the text lets a case give just the start of a message, as the one
    // ending in "scenes: " does, so the list of scenes may change freely.
    EXPECT_NE(ErrText().find("ragwing: " + c.line), std::string::npos) << ErrText();
    EXPECT_NE(ErrText().find("Run 'ragwing --help' for the options and their ranges."), std::string::npos) << ErrText();
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "playerData.gl")) << "nothing ran";
}

TEST_F(CommandLineTest, NowhereToSaveIsOneLineAndTheGamePlaysOn) {
  // A regular file stands where the data folder should be, so nothing can be created beneath it;
  // the system's reason is "Not a directory".
  Put("file", "");
  EXPECT_EQ(Run("--headless --frames 5 --data-dir '" + (dir.Path() / "file").string() + "'"), 0);
  const std::string err = ErrText();
  EXPECT_NE(err.find("[error] Nothing can be saved in the data folder " + (dir.Path() / "file").string() +
                     " (Not a directory): the game plays on"),
            std::string::npos)
      << err;
  // The first and the last match being the same place means a single one; the check above has
  // already ruled out none at all.
  EXPECT_EQ(err.find("[error]"), err.rfind("[error]")) << "one error line\n" << err;
  EXPECT_EQ(err.find("Unhandled"), std::string::npos) << err;
  EXPECT_NE(err.find("NameCooldown has been reset!"), std::string::npos) << "the migrations ran\n" << err;

  // A folder takes the log file's name, so opening the log fails while the data folder around it
  // stays writable. That separates losing the log, a warning, from losing the saves, an error.
  std::filesystem::create_directories(dir.Path() / "data" / "ragwing.log");
  EXPECT_EQ(Run("--headless --frames 5 " + Data()), 0);
  EXPECT_NE(ErrText().find("[warning] The log cannot be written to " + (dir.Path() / "data" / "ragwing.log").string() +
                           " (Is a directory); it goes to the console only"),
            std::string::npos)
      << ErrText();
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "playerData.gl")) << "the progress is saved all the same";
}

TEST_F(CommandLineTest, WithoutADisplayTheGameSaysNoWindowCouldBeOpenedAndHowToRunHeadless) {
  // All three variables are removed because any of them could still lead SDL to a display or to a
  // driver that needs none. The status is 1, apart from the 2 of a usage error, since the options
  // themselves are valid.
  EXPECT_EQ(Run("--frames 5 " + Data(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"), 1);
  EXPECT_NE(ErrText().find("ragwing: no window could be opened; to run without one, add --headless"), std::string::npos)
      << ErrText();
  EXPECT_NE(ErrText().find("there is no display"), std::string::npos) << ErrText();
}

}  // namespace
