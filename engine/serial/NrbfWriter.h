#pragma once
// NrbfWriter: writes an object graph as a binary object stream (MS-NRBF).
#include <string>

#include "engine/serial/NrbfGraph.h"

namespace engine::nrbf {

class NrbfWriter {
 public:
  /// Serializes the graph from its root as the .NET binary serializer lays it out: the root
  /// first, then every referenced class or array in the order first met (breadth first), value
  /// types nested where used, each string and each node written once and referred to after, ids
  /// numbered as that serializer numbers them, repeated classes by reference to their first record.
  /// Every class must carry member types. Throws NrbfError for a graph it cannot write (a member
  /// value that does not fit its declared type, a root that is missing).
  static std::string Write(const Graph& graph);
};

}  // namespace engine::nrbf
