/*
 * Converts between a vector of values and the class node that stands for a runtime list in an
 * object graph. Make builds a ClassInfo of three members and an element array with spare room,
 * both placed in the Graph it is given; Items goes the other way, checking the node's shape and
 * copying out the used part of the array. The two sides meet in LIST_PREFIX: TypeName starts each
 * name with it and IsList recognises a list by it. Element types that are themselves arrays are
 * refused with NrbfError.
 */
#include "engine/serial/DotNetList.h"

#include <memory>

namespace engine::nrbf {
namespace {

constexpr std::string_view LIST_PREFIX = "System.Collections.Generic.List`1[[";

// Derives the declared type of _items from the element type. A class element keeps its library and
// gets "[]" after its name, so "Foo" becomes "Foo[]"; strings and objects have array kinds of
// their own and need no name.
TypeInfo ItemsMemberType(const TypeInfo& element) {
  switch (element.binaryType) {
    case BinaryType::Primitive:
      return TypeInfo::PrimitiveArray(element.primitive);
    case BinaryType::String:
      return {BinaryType::StringArray, PrimitiveType::None, {}, {}};
    case BinaryType::Object:
      return {BinaryType::ObjectArray, PrimitiveType::None, {}, {}};
    case BinaryType::SystemClass:
      return TypeInfo::SystemClass(element.className + "[]");
    case BinaryType::Class:
      return TypeInfo::Class(element.className + "[]", element.library);
    default:
      throw NrbfError("a list of arrays is not supported");
  }
}

}  // namespace

std::string DotNetList::PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::Char: return "System.Char";
    case PrimitiveType::Decimal: return "System.Decimal";
    case PrimitiveType::Double: return "System.Double";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::TimeSpan: return "System.TimeSpan";
    case PrimitiveType::DateTime: return "System.DateTime";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::UInt64: return "System.UInt64";
    case PrimitiveType::String: return "System.String";
    default: return {};
  }
}

// Only a Class element brings its own library; the other kinds are named with RUNTIME_LIBRARY. An
// Int32 element gives a name that ends in "[[System.Int32, " followed by that library and "]]".
std::string DotNetList::TypeName(const TypeInfo& element) {
  std::string name;
  std::string library(RUNTIME_LIBRARY);
  switch (element.binaryType) {
    case BinaryType::Primitive: name = PrimitiveTypeName(element.primitive); break;
    case BinaryType::String: name = "System.String"; break;
    case BinaryType::Object: name = "System.Object"; break;
    case BinaryType::SystemClass: name = element.className; break;
    case BinaryType::Class:
      name = element.className;
      library = element.library;
      break;
    default: throw NrbfError("a list of arrays is not supported");
  }
  return std::string(LIST_PREFIX) + name + ", " + library + "]]";
}

// For 5 adds the capacity goes 0, 4, 8 and 8 is returned; 4 adds stop at 4, and 0 adds never enter
// the loop.
std::size_t DotNetList::CapacityAfterAdds(std::size_t adds) {
  std::size_t capacity = 0;
  while (capacity < adds) capacity = capacity == 0 ? 4 : capacity * 2;
  return capacity;
}

ClassNode& DotNetList::Make(Graph& graph, const TypeInfo& element, const std::vector<Value>& items) {
  auto info = std::make_shared<ClassInfo>();
  // Throws for an array element type before anything has been added to the graph.
  info->name = TypeName(element);
  // Names, types and the values set at the end must keep the same order, because ClassNode::Member
  // pairs them by index.
  info->memberNames = {"_items", "_size", "_version"};
  info->memberTypes = {ItemsMemberType(element), TypeInfo::Primitive(PrimitiveType::Int32),
                       TypeInfo::Primitive(PrimitiveType::Int32)};
  ArrayNode* array = nullptr;
  if (items.empty()) {
    // Other empty lists of this element type in the graph refer to the same array, so it must not
    // be filled in place.
    array = &graph.SharedEmptyArray(element);
  } else {
    // Five Int32 items get an array of eight: five copied values and three zeros. For other
    // element types the spare slots stay null, as NewArray leaves them.
    array = &graph.NewArray(element, CapacityAfterAdds(items.size()));
    std::copy(items.begin(), items.end(), array->items.begin());
    // Unused capacity holds the element type's zero value.
    if (element.binaryType == BinaryType::Primitive)
      for (std::size_t i = items.size(); i < array->items.size(); ++i) array->items[i] = Value::Prim(element.primitive, 0);
  }
  // The library of the info stays empty, which IsList requires.
  ClassNode& list = graph.NewClass(std::move(info));
  auto count = static_cast<std::int32_t>(items.size());
  list.values = {Value::Of(*array), Value::Int32(count), Value::Int32(count)};
  return list;
}

// The kind is tested before the cast, since it alone tells which node type this is.
bool DotNetList::IsList(const Node* node) {
  if (!node || node->kind != Node::Kind::Class) return false;
  const auto& c = static_cast<const ClassNode&>(*node);
  return c.info->library.empty() && c.info->name.starts_with(LIST_PREFIX);
}

std::vector<Value> DotNetList::Items(const Node& node) {
  if (!IsList(&node)) throw NrbfError("not a list");
  const auto& c = static_cast<const ClassNode&>(node);
  // Member returns nullptr for an unknown name, and AsInt32 does not check the type, so both are
  // tested before use.
  const Value* items = c.Member("_items");
  const Value* size = c.Member("_size");
  if (!items || !size || !size->IsPrimitive(PrimitiveType::Int32)) throw NrbfError("a list without _items or _size");
  if (items->kind != Value::Kind::Node || !items->node || items->node->kind != Node::Kind::Array)
    throw NrbfError("a list whose _items is not an array");
  const auto& array = static_cast<const ArrayNode&>(*items->node);
  if (array.lengths.size() != 1) throw NrbfError("a list whose _items is not one-dimensional");
  std::int32_t n = size->AsInt32();
  // A _size equal to the array's length is a full list and is accepted. With eight slots and a
  // _size of 5 the first five are returned; 0 gives an empty vector.
  if (n < 0 || static_cast<std::size_t>(n) > array.items.size()) throw NrbfError("a list whose _size is out of range");
  return {array.items.begin(), array.items.begin() + n};
}

}  // namespace engine::nrbf
