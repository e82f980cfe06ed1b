/*
 * Creates and owns the nodes of an object graph and gives typed access to values and members. The
 * node makers of Graph take a reference to the new node before its unique_ptr moves into nodes_;
 * that reference stays valid while the vector grows, because the nodes themselves do not move. The
 * maps strings_ and emptyArrays_ only point at nodes that nodes_ owns.
 */
#include "engine/serial/NrbfGraph.h"

#include <bit>

namespace engine::nrbf {

std::size_t PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

// Char and Decimal are named because their size is reported as 0; Null, String and unknown codes
// give false.
bool IsValuePrimitive(PrimitiveType type) {
  return PrimitiveSize(type) > 0 || type == PrimitiveType::Char || type == PrimitiveType::Decimal;
}

// The float's 32 bits go into the low half of the payload: 1.0f is held as 0x3F800000. AsSingle
// drops the upper half again.
Value Value::Single(float f) { return Prim(PrimitiveType::Single, std::bit_cast<std::uint32_t>(f)); }
Value Value::Double(double d) { return Prim(PrimitiveType::Double, std::bit_cast<std::uint64_t>(d)); }
float Value::AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
double Value::AsDouble() const { return std::bit_cast<double>(bits); }

// A linear search; if a name occurs twice, the first one wins.
int ClassInfo::MemberIndex(std::string_view member) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == member) return static_cast<int>(i);
  return -1;
}

// The pointer leads into values, so it is good only until that vector is resized or replaced.
const Value* ClassNode::Member(std::string_view member) const {
  int i = info->MemberIndex(member);
  return i < 0 ? nullptr : &values[static_cast<std::size_t>(i)];
}

// Finds only texts that were added through this method; nodes from NewString are not entered in
// the map.
StringNode& Graph::String(std::string_view text) {
  if (auto it = strings_.find(text); it != strings_.end()) return *it->second;
  StringNode& s = NewString(std::string(text));
  strings_.emplace(s.text, &s);
  return s;
}

StringNode& Graph::NewString(std::string text) {
  auto node = std::make_unique<StringNode>(std::move(text));
  StringNode& ref = *node;
  nodes_.push_back(std::move(node));
  return ref;
}

ClassNode& Graph::NewClass(std::shared_ptr<const ClassInfo> info, bool valueType) {
  auto node = std::make_unique<ClassNode>(std::move(info));
  node->valueType = valueType;
  ClassNode& ref = *node;
  nodes_.push_back(std::move(node));
  return ref;
}

ArrayNode& Graph::NewArray(TypeInfo element, std::size_t length) {
  auto node = std::make_unique<ArrayNode>();
  node->element = std::move(element);
  node->lengths = {static_cast<std::int32_t>(length)};
  node->items.resize(length);
  ArrayNode& ref = *node;
  nodes_.push_back(std::move(node));
  return ref;
}

Node& Graph::Adopt(std::unique_ptr<Node> node) {
  Node& ref = *node;
  nodes_.push_back(std::move(node));
  return ref;
}

ArrayNode& Graph::SharedEmptyArray(const TypeInfo& element) {
  // The key joins all four fields of the type, so different element types get different arrays. An
  // Int32 element gives "0/8//".
  std::string key = std::to_string(static_cast<int>(element.binaryType)) + "/" +
                    std::to_string(static_cast<int>(element.primitive)) + "/" + element.className + "/" + element.library;
  if (auto it = emptyArrays_.find(key); it != emptyArrays_.end()) return *it->second;
  ArrayNode& a = NewArray(element, 0);
  emptyArrays_.emplace(std::move(key), &a);
  return a;
}

}  // namespace engine::nrbf
