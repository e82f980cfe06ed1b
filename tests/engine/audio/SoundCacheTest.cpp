// Clips made once and kept in the data folder: made in the background and silent until then,
// played from the mapped file afterwards, and made again when the file is bad or of another version.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>

#include "engine/audio/detail/SoundCache.h"
#include "engine/core/Files.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using namespace engine;
using audiotest::AudioTest;

std::atomic<int> made{0};

// A 0.25 s mono ramp at 8 kHz, counted each time it is made.
ClipRecipe Ramp(const std::string& version = "1") {
  return {.name = "ramp", .channels = 1, .sampleRate = 8000, .version = version, .make = [] {
            ++made;
            std::vector<float> s(2000);
            for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 2000.0f - 0.5f;
            return s;
          }};
}

std::filesystem::path CacheFile() { return Files::DataFolder() / "sounds" / "ramp.pcm"; }

class SoundCacheTest : public AudioTest {
 protected:
  SoundCacheTest() { made = 0; }
};

TEST_F(SoundCacheTest, AClipIsMadeOnceInTheBackgroundAndPlayedFromItsFileAfterwards) {
  auto first = AudioClip::Cached(Ramp());
  auto& source = Source(audiotest::Def(first.get()));
  source.Play();
  AudioClip::WaitUntilMade();
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(std::filesystem::exists(CacheFile()));
  ASSERT_TRUE(first->Ready());
  EXPECT_NEAR(first->Length(), 0.25, 1e-9);
  Frames(1, 0.1f);
  EXPECT_TRUE(source.IsPlaying()) << "the voice started with its sound";

  // The next start finds it: nothing is made, and it is there at once, as 16-bit samples.
  auto second = AudioClip::Cached(Ramp());
  EXPECT_TRUE(second->Ready());
  EXPECT_EQ(made, 1);
  const auto data = second->Data();
  EXPECT_NE(data->pcm, nullptr);
  ASSERT_EQ(data->Frames(), 2000u);
  for (std::size_t i : {0u, 999u, 1999u}) EXPECT_NEAR(data->Sample(i), static_cast<float>(i) / 2000.0f - 0.5f, 1e-4f);
}

TEST_F(SoundCacheTest, UntilItIsMadeAClipPlaysAsSilenceThatHoldsItsPlace) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ClipRecipe slow = Ramp();
  slow.make = [released, make = slow.make] {
    released.wait();
    return make();
  };
  auto clip = AudioClip::Cached(slow);
  ASSERT_FALSE(clip->Ready());
  EXPECT_EQ(clip->Length(), 0);
  auto& source = Source(audiotest::Def(clip.get()));
  source.Play();
  std::vector<float> out;
  audio.MixInto(out, 0.5f);  // twice the sound's length
  EXPECT_EQ(audiotest::Rms(out, 0), 0) << "silent";
  EXPECT_TRUE(source.IsPlaying()) << "not ended";
  EXPECT_EQ(source.Time(), 0) << "waiting at its start";

  release.set_value();
  AudioClip::WaitUntilMade();
  audio.MixInto(out, 0.1f);
  EXPECT_GT(audiotest::Rms(out, 0), 0.1) << "it plays from its start once made";
  EXPECT_NEAR(source.Time(), 0.1, 1e-3);
}

TEST_F(SoundCacheTest, ABadOrOutdatedFileIsMadeAgain) {
  auto base = AudioClip::Cached(Ramp());
  AudioClip::WaitUntilMade();
  std::string good;
  {
    std::ifstream in(CacheFile(), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A file that is not a good cache file is reported and made again.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 1)},
      {"not a cache file", "RIFF....WAVEfmt "},
      {"empty", ""},
      {"three channels",
       [&] {
         std::string b = good;
         b[8 + 4 + 1] = 3;  // the channels, after the magic, the version's length and "1"
         return b;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Files::WriteAtomic(CacheFile(), c.bytes);
    log.Clear();
    const int before = made;
    // The maker waits for the check, so the clip is seen pending however fast the worker is.
    std::promise<void> release;
    ClipRecipe held = Ramp();
    held.make = [released = release.get_future().share(), make = held.make] {
      released.wait();
      return make();
    };
    auto clip = AudioClip::Cached(held);
    EXPECT_FALSE(clip->Ready());
    release.set_value();
    AudioClip::WaitUntilMade();
    EXPECT_EQ(made, before + 1);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(AudioClip::Cached(Ramp())->Ready()) << "written again";
  }
  log.Clear();
  const int before = made;
  AudioClip::Cached(Ramp("2"));
  AudioClip::WaitUntilMade();
  EXPECT_EQ(made, before + 1) << "another version of the sound is made again quietly";
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST(SoundFile, HeadersAreCheckedAgainstTheFileTheyStart) {
  const std::string bytes = detail::SoundFileBytes("v", 2, 32000, std::vector<float>(10, 0.25f));
  const std::span<const std::uint8_t> all(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  detail::SoundFileHeader h;
  std::string error;
  ASSERT_TRUE(detail::ParseSoundFile(all, bytes.size(), h, error)) << error;
  EXPECT_EQ(h.version, "v");
  EXPECT_EQ(h.channels, 2);
  EXPECT_EQ(h.frames, 5u);
  EXPECT_EQ(h.dataOffset % 8, 0u) << "the samples are aligned";
  EXPECT_FALSE(detail::ParseSoundFile(all, bytes.size() + 2, h, error)) << "more bytes than samples";
  EXPECT_FALSE(detail::ParseSoundFile(all.first(12), bytes.size(), h, error)) << "a header cut short";
  std::string huge = bytes;
  huge[8] = '\xff';  // a version longer than any
  EXPECT_FALSE(
      detail::ParseSoundFile({reinterpret_cast<const std::uint8_t*>(huge.data()), huge.size()}, huge.size(), h, error));
}

}  // namespace
