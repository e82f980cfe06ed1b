// ragwing-save: shows a save file as JSON and writes a save file from such JSON.
//   ragwing-save dump FILE         prints the record; exit 1 with the reason when FILE holds none
//   ragwing-save write JSON FILE   writes FILE (atomically) from the JSON in the file JSON ("-": stdin)
// Exit status: 0 done, 1 a file could not be read, understood or written, 2 a usage error.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "engine/core/Files.h"
#include "engine/serial/NrbfGraph.h"
#include "game/data/PlayerData.h"

namespace {

// JSON spells a number in up to a few dozen characters where the file spends four bytes.
constexpr std::size_t MAX_JSON_BYTES = 8 * game::PlayerData::MAX_BYTES;

int Fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "ragwing-save: %s: %s\n", file.c_str(), why.c_str());
  return 1;
}

int Dump(const std::string& file) {
  engine::FileRead read = engine::Files::Read(file, game::PlayerData::MAX_BYTES);
  if (!read.bytes) return Fail(file, "cannot read the file: " + read.reason);
  try {
    game::PlayerData p = game::PlayerData::Deserialize(*read.bytes);
    std::cout << p.ToJson().dump(2, ' ', false, nlohmann::detail::error_handler_t::replace) << "\n";
    return 0;
  } catch (const engine::nrbf::NrbfError& e) {
    return Fail(file, std::string("not a PlayerData save file: ") + e.what());
  }
}

// Standard input up to `limit` bytes; nothing when it holds more.
std::optional<std::string> ReadStdin(std::size_t limit) {
  std::string text;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    if (text.size() + n > limit) return std::nullopt;
    text.append(buffer, n);
  }
  return text;
}

int Write(const std::string& jsonFile, const std::string& file) {
  std::string text;
  if (jsonFile == "-") {
    auto in = ReadStdin(MAX_JSON_BYTES);
    if (!in) return Fail("standard input", "larger than " + engine::Files::SizeText(MAX_JSON_BYTES));
    text = std::move(*in);
  } else {
    engine::FileRead read = engine::Files::Read(jsonFile, MAX_JSON_BYTES);
    if (!read.bytes) return Fail(jsonFile, "cannot read the file: " + read.reason);
    text = std::move(*read.bytes);
  }
  game::PlayerData p;
  try {
    p = game::PlayerData::FromJson(game::PlayerDataJson::parse(text));
  } catch (const nlohmann::json::exception& e) {
    return Fail(jsonFile, std::string("not valid JSON: ") + e.what());
  } catch (const std::invalid_argument& e) {
    return Fail(jsonFile, e.what());
  }
  std::string bytes;
  try {
    bytes = p.Serialize();
  } catch (const engine::nrbf::NrbfError& e) {
    return Fail(jsonFile, e.what());
  }
  try {
    engine::Files::WriteAtomic(file, bytes);
  } catch (const std::exception& e) {
    return Fail(file, e.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Shows a Ragwing save file as JSON, or writes one from JSON."};
  cli.require_subcommand(1);
  std::string file, json;
  auto* dump = cli.add_subcommand("dump", "Print the save file's record as JSON");
  dump->add_option("FILE", file, "Save file")->required();
  auto* write = cli.add_subcommand("write", "Write a save file from JSON");
  write->add_option("JSON", json, "JSON file with one key per member ('-' reads standard input)")->required();
  write->add_option("FILE", file, "Save file to write")->required();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return cli.exit(e);  // --help
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "ragwing-save: %s\nRun 'ragwing-save --help' for the commands.\n", e.what());
    return 2;
  }
  if (dump->parsed()) return Dump(file);
  return Write(json, file);
}
