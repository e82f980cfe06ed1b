// The fuzz targets' driver for scripts/test: built with the normal compiler and the sanitizers, it
// runs every seed once, then random mutations of the seeds for as long as asked. It has no
// coverage guidance, so it finds less than libFuzzer (tests/fuzz/run), but it runs wherever the
// tests run. An input that breaks a property, crashes or hangs is written to
// fuzz-<target>-<what>-<hash>.bin in the working folder, and replays with `<driver> FILE`.
//
//   ragwing_fuzz_<target> [--seconds S] [--seed N] [--max-len BYTES] [--dict FILE] SEED...
//   (a SEED is a file or a folder of files; without --seconds only the seeds run)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTarget.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
// Guards both OnCrash and its registration in main, so a build without AddressSanitizer compiles
// neither.
#define RAGWING_SANITIZER_DEATH_CALLBACK 1
#endif

namespace {

// OnHang's message spells this number out as text, so the two change together.
constexpr unsigned HANG_SECONDS = 10;

// The input under test, for the handlers that save it when the process is about to die.
const std::string* current = nullptr;

std::uint64_t Hash(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  // The cast keeps bytes from 0x80 up from sign-extending, which would flip the upper bits of the
  // hash where char is signed.
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// Writes the input with calls that are safe in a signal handler; returns the file's name.
const char* Save(std::string_view bytes, const char* what) {
  // Static, so the returned pointer stays valid after the call and no heap is needed while the
  // process is dying. The next call overwrites it.
  static char name[256];
  std::snprintf(name, sizeof name, "fuzz-%s-%s-%016llx.bin", fuzz::TARGET_NAME, what,
                static_cast<unsigned long long>(Hash(bytes)));
  int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from where it stopped and gives
    // up on an error.
    while (done < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }
  return name;
}

// Does nothing between inputs, when current is null, so a death outside a check is not blamed on
// the last input.
void SaveOnDeath(const char* what) {
  if (!current) return;
  const char* name = Save(*current, what);
  const char lead[] = "fuzz: the input is in ";
  [[maybe_unused]] ssize_t a = ::write(2, lead, sizeof lead - 1);
  [[maybe_unused]] ssize_t b = ::write(2, name, std::strlen(name));
  [[maybe_unused]] ssize_t c = ::write(2, "\n", 1);
}

// Runs when the alarm set before a check expires. It leaves through _exit because the interrupted
// code may hold locks that destructors or exit handlers would wait for.
void OnHang(int) {
  const char text[] = "fuzz: an input ran for more than 10 seconds\n";
  [[maybe_unused]] ssize_t n = ::write(2, text, sizeof text - 1);
  SaveOnDeath("hang");
  ::_exit(1);
}

#ifdef RAGWING_SANITIZER_DEATH_CALLBACK
void OnCrash() { SaveOnDeath("crash"); }
#endif

// A dictionary in libFuzzer's form: one "token" a line (name="token" too), \\, \" and \xAB escapes.
std::vector<std::string> ReadDictionary(const std::filesystem::path& file) {
  std::vector<std::string> out;
  // An unreadable dictionary counts as an empty one, unlike an unreadable seed, which stops the
  // driver.
  std::string text = engine::Files::ReadAll(file).value_or("");
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    std::string_view line(text.data() + pos, (end == std::string::npos ? text.size() : end) - pos);
    pos = end == std::string::npos ? text.size() : end + 1;
    // The first and the last quote bound the token, so a name= prefix drops out and escaped quotes
    // inside stay in. A line with a single quote finds the same position twice and is skipped.
    std::size_t open = line.find('"'), close = line.rfind('"');
    if (line.empty() || line[0] == '#' || open == std::string_view::npos || close <= open) continue;
    std::string token;
    for (std::size_t i = open + 1; i < close; ++i) {
      // A backslash right before the closing quote has nothing to escape and is kept as it is.
      if (line[i] != '\\' || i + 1 >= close) {
        token += line[i];
      } else if (line[i + 1] == 'x' && i + 3 < close) {
        // Both hex digits must lie before the closing quote. For \x41 the byte 0x41 is added and i
        // moves on by 3, and the loop's own step then passes the last digit.
        token += static_cast<char>(std::strtol(std::string(line.substr(i + 2, 2)).c_str(), nullptr, 16));
        i += 3;
      } else {
        token += line[++i];
      }
    }
    out.push_back(token);
  }
  return out;
}

// Stacked random edits of an input, some aimed at binary lengths and some at text formats.
class Mutator {
 public:
  Mutator(std::uint64_t seed, std::vector<std::string> dictionary, std::size_t maxLen)
      : random_(seed), dictionary_(std::move(dictionary)), maxLen_(maxLen) {}

  // Takes the input by value, so the pool's entry stays unchanged. The length is cut only after
  // the last edit, so in between the string may exceed maxLen_.
  std::string Mutate(std::string s, const std::string& other) {
    // One to four edits, and in a quarter of the cases up to seven more, so at most 11.
    const int edits = 1 + static_cast<int>(Below(4)) + (Below(4) == 0 ? static_cast<int>(Below(8)) : 0);
    for (int e = 0; e < edits; ++e) Edit(s, other);
    if (s.size() > maxLen_) s.resize(maxLen_);
    return s;
  }

 private:
  // Gives 0 to n - 1. For n = 0 it returns 0 instead of dividing by zero, and callers that index
  // with the result check for an empty string first.
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random_() % n); }

  void Edit(std::string& s, const std::string& other) {
    static const char INTERESTING[] = {'\0', '\x01', '\x7f', '\x80', '\xff', '\n', '\r', '"', ',', ' ', '0', '\\'};
    // Texts at the edges of number parsers: 1e400 overflows a double, 1e-320 is subnormal, and
    // 2147483648 is one more than a signed 32-bit integer holds.
    static const char* const NUMBERS[] = {"0",          "-1",    "1",   "0.5",        "1e400",
                                          "-0",         "nan",   "inf", "2147483648", "99999999999999999999",
                                          "4294967295", "1e-320"};
    static const std::uint32_t WORDS[] = {0, 1, 0x7f, 0x80, 0xff, 0x7fff, 0xffff, 0x7fffffff, 0x80000000, 0xffffffff};
    // The + 1 makes the end of the string a valid place to insert, and keeps an empty input
    // editable.
    const std::size_t at = Below(s.size() + 1);
    switch (Below(11)) {
      case 0:
        if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
        break;
      case 1:
        if (!s.empty()) s[Below(s.size())] = static_cast<char>(random_());
        break;
      case 2:
        if (!s.empty()) s[Below(s.size())] = INTERESTING[Below(sizeof INTERESTING)];
        break;
      case 3:
        if (!s.empty()) s.erase(Below(s.size()), 1 + Below(std::min<std::size_t>(16, s.size())));
        break;
      case 4: {
        std::string bytes(1 + Below(8), '\0');
        for (char& c : bytes) c = static_cast<char>(random_());
        s.insert(at, bytes);
        break;
      }
      case 5:
        if (!s.empty()) {
          std::size_t from = Below(s.size());
          // substr makes a copy first, so inserting into the same string does not disturb the
          // piece being repeated.
          s.insert(at, s.substr(from, 1 + Below(std::min<std::size_t>(64, s.size() - from))));
        }
        break;
      case 6:
        if (!other.empty()) {
          std::size_t from = Below(other.size());
          std::string part = other.substr(from, 1 + Below(std::min<std::size_t>(256, other.size() - from)));
          // Half the time the part is inserted. Otherwise it overwrites bytes and keeps the
          // length, which leaves later offsets in a binary file in place, but only where it fits
          // whole.
          if (Below(2) == 0 || at + part.size() > s.size())
            s.insert(at, part);
          else
            s.replace(at, part.size(), part);
        }
        break;
      case 7:
        // Without a dictionary this choice falls through to inserting a number, so the draw is not
        // wasted.
        if (!dictionary_.empty()) {
          s.insert(at, dictionary_[Below(dictionary_.size())]);
          break;
        }
        [[fallthrough]];
      case 8: s.insert(at, NUMBERS[Below(std::size(NUMBERS))]); break;
      case 9:
        if (s.size() >= 4) {
          std::uint32_t w = WORDS[Below(std::size(WORDS))];
          // The start lies between 0 and size - 4, so all four bytes fit. They go in low byte
          // first: 0x7fff becomes ff 7f 00 00.
          std::size_t where = Below(s.size() - 3);
          for (int i = 0; i < 4; ++i) s[where + i] = static_cast<char>(w >> (8 * i));
        }
        break;
      default: s.resize(Below(s.size() + 1)); break;
    }
  }

  std::mt19937_64 random_;
  std::vector<std::string> dictionary_;
  std::size_t maxLen_;
};

int Usage() {
  std::fprintf(stderr, "usage: %s [--seconds S] [--seed N] [--max-len BYTES] [--dict FILE] SEED...\n",
               fuzz::TARGET_NAME);
  return 2;
}

}  // namespace

// Runs the seeds first and then the timed mutations, stopping at the first broken property. Exit
// codes are 0 for no problem, 1 for a finding or a hang, and 2 for wrong arguments or an
// unreadable seed.
int main(int argc, char** argv) {
  double seconds = 0;
  std::uint64_t seed = 1;
  std::size_t maxLen = 65536;
  std::vector<std::string> dictionary;
  std::vector<std::filesystem::path> paths;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // An option given last without its value matches none of the branches that need one and ends
    // in the usage text.
    bool value = i + 1 < argc;
    if (a == "--seconds" && value) {
      seconds = std::strtod(argv[++i], nullptr);
    } else if (a == "--seed" && value) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--max-len" && value) {
      maxLen = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--dict" && value) {
      dictionary = ReadDictionary(argv[++i]);
    } else if (a.rfind("--", 0) == 0) {
      return Usage();
    } else {
      paths.emplace_back(a);
    }
  }
  engine::Log::SetStderr(false);  // refused inputs log a line each
#ifdef RAGWING_SANITIZER_DEATH_CALLBACK
  __sanitizer_set_death_callback(OnCrash);
#endif
  std::signal(SIGALRM, OnHang);

  std::vector<std::string> pool;
  for (const auto& p : paths) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(p)) {
      for (auto& e : std::filesystem::directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
      // Directory order is unspecified. Sorting gives the pool the same order each time, which the
      // picks by index depend on to repeat under one --seed.
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(p);
    }
    for (const auto& f : files) {
      auto bytes = engine::Files::ReadAll(f);
      if (!bytes) {
        std::fprintf(stderr, "fuzz %s: cannot read the seed %s\n", fuzz::TARGET_NAME, f.c_str());
        return 2;
      }
      pool.push_back(bytes->substr(0, maxLen));
    }
  }
  if (pool.empty()) return Usage();
  const std::size_t seeds = pool.size();

  std::string input;
  auto run = [&](std::string bytes) {
    // The bytes move into a variable that outlives the call, so current points at storage the
    // handlers can still read.
    input = std::move(bytes);
    current = &input;
    ::alarm(HANG_SECONDS);
    const char* broken = fuzz::Check(input);
    ::alarm(0);
    current = nullptr;
    if (broken) {
      std::fprintf(stderr, "fuzz %s: broken: %s\nfuzz: the input is in %s\n", fuzz::TARGET_NAME, broken,
                   Save(input, "broken"));
      return false;
    }
    return true;
  };
  for (std::size_t i = 0; i < seeds; ++i)
    if (!run(pool[i])) return 1;

  // Mutations of the seeds and of earlier mutations, so edits pile up over a run.
  Mutator mutator(seed, std::move(dictionary), maxLen);
  // A second generator, started from a changed seed, so choosing pool entries neither uses up nor
  // mirrors the mutator's numbers.
  std::mt19937_64 pick(seed ^ 0x9e3779b97f4a7c15ull);
  constexpr std::size_t KEPT = 256;
  std::size_t runs = seeds;
  const auto start = std::chrono::steady_clock::now();
  // With the default of 0 seconds this equals start, so the loop below never begins and only the
  // seeds run.
  const auto until = start + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    // The clock is read once per 64 inputs, so a run can last up to one batch longer than asked.
    for (int batch = 0; batch < 64; ++batch, ++runs) {
      const std::string& base = pool[pick() % pool.size()];
      const std::string& other = pool[pick() % pool.size()];
      std::string mutated = mutator.Mutate(base, other);
      // About one mutation in 16 joins the pool. With 10 seeds the pool grows to 266 entries,
      // after which a random one of slots 10 to 265 is replaced, so the seeds themselves are never
      // lost.
      if (pick() % 16 == 0) {
        if (pool.size() < seeds + KEPT)
          pool.push_back(mutated);
        else
          pool[seeds + pick() % KEPT] = mutated;
      }
      // Comes after the copy into the pool, because the move empties the string.
      if (!run(std::move(mutated))) return 1;
    }
  }
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("fuzz %s: %zu seeds and %zu mutations in %.1f s, no problem\n", fuzz::TARGET_NAME, seeds, runs - seeds,
              took);
  return 0;
}
