// ragwing-save: shows a save file as JSON and writes a save file from such JSON.
//   ragwing-save dump FILE         prints the record; exit 1 with the reason when FILE holds none
//   ragwing-save write JSON FILE   writes FILE (atomically) from the JSON in the file JSON ("-": stdin)
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/core/Files.h"
#include "engine/serial/NrbfGraph.h"
#include "game/data/PlayerData.h"

namespace {

int Fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "ragwing-save: %s: %s\n", file.c_str(), why.c_str());
  return 1;
}

int Dump(const std::string& file) {
  auto bytes = engine::Files::ReadAll(file);
  if (!bytes) return Fail(file, "cannot read the file");
  try {
    game::PlayerData p = game::PlayerData::Deserialize(*bytes);
    std::cout << p.ToJson().dump(2, ' ', false, nlohmann::detail::error_handler_t::replace) << "\n";
    return 0;
  } catch (const engine::nrbf::NrbfError& e) {
    return Fail(file, std::string("not a PlayerData save file: ") + e.what());
  }
}

int Write(const std::string& jsonFile, const std::string& file) {
  std::string text;
  if (jsonFile == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    auto t = engine::Files::ReadAll(jsonFile);
    if (!t) return Fail(jsonFile, "cannot read the file");
    text = std::move(*t);
  }
  game::PlayerData p;
  try {
    p = game::PlayerData::FromJson(game::PlayerDataJson::parse(text));
  } catch (const nlohmann::json::exception& e) {
    return Fail(jsonFile, std::string("not valid JSON: ") + e.what());
  } catch (const std::invalid_argument& e) {
    return Fail(jsonFile, e.what());
  }
  try {
    engine::Files::WriteAtomic(file, p.Serialize());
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
  CLI11_PARSE(cli, argc, argv);
  if (dump->parsed()) return Dump(file);
  return Write(json, file);
}
