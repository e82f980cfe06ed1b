#pragma once
// NrbfReader: reads a binary object stream (MS-NRBF) into an object graph.
#include <cstddef>
#include <string_view>

#include "engine/serial/NrbfGraph.h"

namespace engine::nrbf {

/// Bounds on what one stream may make the reader build.
struct ReadLimits {
  int maxDepth = 64;                    ///< nesting of class and array records inside each other
  std::size_t maxObjects = 100'000;     ///< strings, classes and arrays together
  std::size_t maxElements = 1u << 20;   ///< member and array element slots together
};

class NrbfReader {
 public:
  /// Reads one stream: header, records, message end. Resolves references in either direction and
  /// accepts any library name. Bytes after the message end are ignored. Throws NrbfError with the
  /// byte offset for a truncated, malformed or over-limit stream; never reads past `bytes`.
  static Graph Read(std::string_view bytes, const ReadLimits& limits = {});
};

}  // namespace engine::nrbf
