#pragma once
// NrbfGraph: the object graph of a binary object stream (MS-NRBF) as the reader builds it and the
// writer emits it: strings, class instances and arrays that refer to each other.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

/// A stream that cannot be read, or a graph that cannot be written. The text says what and where.
class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Primitive types as the format numbers them.
enum class PrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// How a member's type is described in a class record.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,  ///< a class of the runtime library, named without a library
  Class = 4,        ///< a class of another library, named with it
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

/// Shape of an array record.
enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

/// Bytes a primitive takes in the stream; 0 for the variable-length ones (Char, Decimal) and invalid ones.
std::size_t PrimitiveSize(PrimitiveType type);
/// True for the primitive type codes a stream may carry as values.
bool IsValuePrimitive(PrimitiveType type);

/// The declared type of a member or of an array's elements.
struct TypeInfo {
  /// How the type is described.
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  ///< Primitive and PrimitiveArray
  std::string className;                          ///< SystemClass and Class
  std::string library;                            ///< Class: full name of its library

  /// Shorthands for each kind of description.
  static TypeInfo Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static TypeInfo PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
  static TypeInfo String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
  static TypeInfo Object() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
  static TypeInfo SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}}; }
  static TypeInfo Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(library)};
  }
  friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
};

struct Node;

/// A member value or an array element: null, a primitive, or a reference to a node.
struct Value {
  /// What the value is.
  enum class Kind : std::uint8_t { Null, Primitive, Node };
  Kind kind = Kind::Null;
  /// Kind::Primitive: which primitive.
  PrimitiveType type = PrimitiveType::None;
  /// Primitive payload: integers as their two's-complement bits, floats by bit pattern, Char as a
  /// code point, DateTime as the raw 64 bits (ticks and kind), TimeSpan as ticks.
  std::uint64_t bits = 0;
  /// Kind::Node: the string, class or array; Decimal: a StringNode with the decimal's text.
  Node* node = nullptr;

  /// Makers of each kind of value.
  static Value Null() { return {}; }
  static Value Of(Node& n) { return {Kind::Node, PrimitiveType::None, 0, &n}; }
  static Value Bool(bool b) { return Prim(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value Int32(std::int32_t v) { return Prim(PrimitiveType::Int32, static_cast<std::uint32_t>(v)); }
  static Value Int64(std::int64_t v) { return Prim(PrimitiveType::Int64, static_cast<std::uint64_t>(v)); }
  static Value Single(float f);
  static Value Double(double d);
  /// A DateTime from its raw 64 bits: ticks in the low 62, kind in the top two.
  static Value DateTime(std::uint64_t raw) { return Prim(PrimitiveType::DateTime, raw); }
  static Value Prim(PrimitiveType t, std::uint64_t bits) { return {Kind::Primitive, t, bits, nullptr}; }

  /// Readers of the payload; they do not check the type (test it with IsPrimitive first).
  bool IsNull() const { return kind == Kind::Null; }
  bool IsPrimitive(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
  bool AsBool() const { return bits != 0; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
  float AsSingle() const;
  double AsDouble() const;
};

/// Something with an object id: a string, a class instance or an array.
struct Node {
  /// Which of the three node types this is.
  enum class Kind : std::uint8_t { String, Class, Array };
  explicit Node(Kind k) : kind(k) {}
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  /// Fixed at construction; cast to the matching node type by it.
  const Kind kind;
  /// The id the node had in the stream it was read from (0 for built nodes).
  std::int32_t id = 0;
};

/// A string object (UTF-8 bytes as they are).
struct StringNode : Node {
  explicit StringNode(std::string t) : Node(Kind::String), text(std::move(t)) {}
  /// The bytes of the string as the stream holds them (UTF-8, not checked).
  std::string text;
};

/// A class as a record describes it: name, library, members and their types.
struct ClassInfo {
  std::string name;     ///< full type name, e.g. "PlayerData" or "System.Collections.Generic.List`1[[...]]"
  std::string library;  ///< full library name; empty for classes of the runtime library
  /// Member names in record order.
  std::vector<std::string> memberNames;
  std::vector<TypeInfo> memberTypes;  ///< one per member; empty when the record carried no types
  /// Index of a member by name, or -1.
  int MemberIndex(std::string_view member) const;
  /// True when the record carried member types (the writer needs them).
  bool Typed() const { return memberTypes.size() == memberNames.size(); }
};

/// An instance of a class: its members' values in the order of its ClassInfo.
struct ClassNode : Node {
  explicit ClassNode(std::shared_ptr<const ClassInfo> i) : Node(Kind::Class), info(std::move(i)), values(info->memberNames.size()) {}
  /// The class; shared by every instance read under one record's metadata.
  std::shared_ptr<const ClassInfo> info;
  /// One value per member, in the order of info->memberNames.
  std::vector<Value> values;
  /// A value type (struct, enum): written nested where it is used, never referenced.
  bool valueType = false;
  /// The value of a member by name, or nullptr when the class has no such member.
  const Value* Member(std::string_view member) const;
};

/// An array: its shape, element type and elements (all dimensions, row-major).
struct ArrayNode : Node {
  ArrayNode() : Node(Kind::Array) {}
  /// Single, jagged or rectangular, with or without lower bounds.
  ArrayShape shape = ArrayShape::Single;
  std::vector<std::int32_t> lengths;      ///< one per dimension
  std::vector<std::int32_t> lowerBounds;  ///< one per dimension for the offset shapes, else empty
  /// The declared type of the elements.
  TypeInfo element;
  /// Every element; their count is the product of the lengths.
  std::vector<Value> items;
};

/// Owns the nodes of one stream; `root` is the stream's top object.
class Graph {
 public:
  Graph() = default;
  Graph(Graph&&) = default;
  Graph& operator=(Graph&&) = default;

  /// The top object; nullptr in an empty graph.
  Node* root = nullptr;

  /// A string node; equal texts share one node, so the writer emits the text once and refers to it.
  StringNode& String(std::string_view text);
  /// A string node of its own, never shared (a reader's string objects, a decimal's text).
  StringNode& NewString(std::string text);
  /// An instance of a class with null members; `valueType` makes the writer nest it where used.
  ClassNode& NewClass(std::shared_ptr<const ClassInfo> info, bool valueType = false);
  /// A one-dimensional array of `length` null elements.
  ArrayNode& NewArray(TypeInfo element, std::size_t length);
  /// The one empty array of an element type (what every empty runtime list holds).
  ArrayNode& SharedEmptyArray(const TypeInfo& element);
  /// Takes ownership of a node made elsewhere (the reader's arrays).
  Node& Adopt(std::unique_ptr<Node> node);

  /// Every node, in creation order.
  const std::vector<std::unique_ptr<Node>>& Nodes() const { return nodes_; }

 private:
  std::vector<std::unique_ptr<Node>> nodes_;
  std::map<std::string, StringNode*, std::less<>> strings_;
  std::map<std::string, ArrayNode*> emptyArrays_;
};

}  // namespace engine::nrbf
