#pragma once
// DotNetList: the runtime's generic list (System.Collections.Generic.List`1) as a binary object
// stream holds it: members _items (the element array at full capacity), _size and _version.
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/NrbfGraph.h"

namespace engine::nrbf {

/// Full name of the runtime library, as type names in a stream spell it.
inline constexpr std::string_view RUNTIME_LIBRARY = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

class DotNetList {
 public:
  /// Runtime type name of a primitive ("System.Single"); empty for codes that are no type.
  static std::string PrimitiveTypeName(PrimitiveType type);
  /// "System.Collections.Generic.List`1[[<element>, <its library>]]" for an element type
  /// (a primitive, String, Object, a system class or a class with its library).
  static std::string TypeName(const TypeInfo& element);
  /// Capacity of a new list after `adds` calls of Add: 0, then 4, doubling when full.
  static std::size_t CapacityAfterAdds(std::size_t adds);
  /// A list holding `items` as one built by Add holds them: the element array at the capacity the
  /// growth gives, _version = the number of adds, and for an empty list the one shared empty
  /// array of the element type.
  static ClassNode& Make(Graph& graph, const TypeInfo& element, const std::vector<Value>& items);
  /// True when the node is a list record of the runtime.
  static bool IsList(const Node* node);
  /// The list's elements (the first _size of _items). Throws NrbfError when the node is not a
  /// well-formed list (missing members, _size out of the array's range).
  static std::vector<Value> Items(const Node& node);
};

}  // namespace engine::nrbf
