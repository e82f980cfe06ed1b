#pragma once
// One input through the save-file reader, shared by the libFuzzer target and the corpus test.
// Any input may be refused with NrbfError; what is read must write back stably.
#include <string>
#include <string_view>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "game/data/PlayerData.h"

namespace fuzz {

/// Runs the reader (and, on success, the writer and the record mapping) over `bytes`. Returns a
/// description of a broken property, or nullptr. Crashes, hangs and leaks are the sanitizers' to find.
inline const char* RunNrbfInput(std::string_view bytes) {
  using namespace engine::nrbf;
  try {
    Graph g = NrbfReader::Read(bytes);
    try {
      std::string once = NrbfWriter::Write(g);
      if (NrbfWriter::Write(NrbfReader::Read(once)) != once) return "a written graph does not read and write back the same";
    } catch (const NrbfError&) {
      // Graphs the writer cannot lay out (classes without member types) are refused, not mangled.
    }
  } catch (const NrbfError&) {
  }
  try {
    game::PlayerData p = game::PlayerData::Deserialize(bytes);
    std::string saved = p.Serialize();
    if (game::PlayerData::Deserialize(saved).Serialize() != saved) return "a record does not save and load back the same";
  } catch (const NrbfError&) {
  }
  return nullptr;
}

}  // namespace fuzz
