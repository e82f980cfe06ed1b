/*
 * Parses the bytes of a binary object stream into a Graph, in one forward pass and a second one
 * over the finished nodes. Run reads the header and the top-level records; ReadObjectRecord,
 * ReadClass, ReadArray and ReadValue call each other for nested records, all advancing the shared
 * pos_. A node is entered under its id as soon as it is made, while references are kept as bare
 * ids until Resolve turns them into pointers. Counts from the stream are checked against the bytes
 * left or the element budget before room is made for them. Errors are thrown as NrbfError with a
 * byte position.
 */
#include "engine/serial/NrbfReader.h"

#include <algorithm>
#include <unordered_map>

#include "engine/serial/detail/NrbfRecords.h"

namespace engine::nrbf {
namespace {

// Bounds the loops that read one length and one lower bound per dimension.
constexpr int MAX_RANK = 32;

// Good for one stream: Run moves the graph out at the end. The input is only viewed, so its bytes
// must outlive the parser.
class Parser {
 public:
  // A stream of 100 bytes gets a budget of 4096 + 1600 = 5696 slots, or maxElements if that is
  // less, and ids below 116 go to the plain tables.
  Parser(std::string_view in, const ReadLimits& limits) : in_(in), limits_(limits) {
    // Only runs of nulls can describe elements that cost no bytes; the budget keeps them in
    // proportion to the stream, so a few bytes can never ask for a large allocation.
    elementBudget_ = std::min<std::size_t>(limits.maxElements, 4096 + 16 * in.size());
    // Every object takes at least a few bytes, so no dense id can sensibly exceed the length.
    denseLimit_ = in.size() + 16;
  }

  Graph Run() {
    std::size_t at = pos_;
    if (Byte() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      Fail(at, "not a binary object stream (no stream header)");
    std::int32_t rootId = Int32();
    Int32();  // header id: no header objects follow in the streams we read
    std::int32_t major = Int32();
    std::int32_t minor = Int32();
    if (major != 1 || minor != 0) Fail(at, "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));

    for (;;) {
      at = pos_;
      auto rec = static_cast<RecordType>(Byte());
      if (rec == RecordType::MessageEnd) break;
      if (rec == RecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      // The node is already in the graph and the id tables when this returns, so the value is
      // needed only for the check. Null and reference records are not accepted here.
      Value v = ReadObjectRecord(rec, at, 0);
      if (v.kind != Value::Kind::Node) Fail(at, "record type " + std::to_string(static_cast<int>(rec)) + " cannot stand at the top level");
    }

    // Has to wait for the end marker, because a reference may name an object that is defined
    // later. The root is looked up by id for the same reason.
    Resolve();
    graph_.root = Lookup(rootId);
    if (!graph_.root) Fail(0, "the root object " + std::to_string(rootId) + " is not in the stream");
    // Moving the graph leaves the nodes where they are, so the pointers between them stay valid.
    return std::move(graph_);
  }

 private:
  [[noreturn]] void Fail(std::size_t at, const std::string& what) const {
    throw NrbfError(what + " (at byte " + std::to_string(at) + ")");
  }

  // Compares with what is left instead of adding n to pos_, which could wrap. pos_ never passes
  // the end, as each advance comes after this check, so the subtraction cannot go below zero.
  void Need(std::size_t n) const {
    if (n > in_.size() - pos_) Fail(pos_, "the stream ends early");
  }
  std::size_t Remaining() const { return in_.size() - pos_; }

  std::uint8_t Byte() {
    Need(1);
    return static_cast<std::uint8_t>(in_[pos_++]);
  }
  // Little-endian, for n up to 8: the bytes 01 02 00 00 give 0x0201 = 513.
  std::uint64_t Raw(std::size_t n) {
    Need(n);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[pos_ + i])) << (8 * i);
    pos_ += n;
    return v;
  }
  std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4))); }

  // The position is taken before the read, so the error points at the count itself.
  std::int32_t Count(const char* what) {
    std::size_t at = pos_;
    std::int32_t n = Int32();
    if (n < 0) Fail(at, std::string("negative ") + what);
    return n;
  }

  // The length comes seven bits per byte, lowest first, with the top bit set while more follow: AC
  // 02 is 0x2C + (2 << 7) = 300.
  std::string LengthPrefixedString() {
    std::size_t at = pos_;
    std::uint32_t len = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail(at, "string length longer than five bytes");
      std::uint8_t b = Byte();
      // The fifth byte has room for only four bits of a 32-bit length; these three would be
      // shifted out and lost.
      if (shift == 28 && (b & 0x70)) Fail(at, "string length out of range");
      len |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (len > 0x7FFFFFFFu) Fail(at, "string length out of range");
    // Checked before the copy, so a false length cannot cause an allocation larger than the input.
    Need(len);
    std::string s(in_.substr(pos_, len));
    pos_ += len;
    return s;
  }

  // One budget serves class members and array elements of the whole stream. elementsUsed_ never
  // exceeds it, so the subtraction cannot wrap.
  void Spend(std::size_t slots, std::size_t at) {
    if (slots > elementBudget_ - elementsUsed_) Fail(at, "more members and elements than the stream can hold");
    elementsUsed_ += slots;
  }

  // Serializers number objects densely from 1 (value types from -1 down), so small ids live in
  // plain tables; only ids far from that fall back to a map.
  Node** Slot(std::int32_t id, bool grow) {
    std::vector<Node*>& table = id >= 0 ? positive_ : negative_;
    // Widened before the sign is changed, because the lowest 32-bit id has no positive counterpart
    // in 32 bits.
    std::int64_t index = id >= 0 ? static_cast<std::int64_t>(id) : -static_cast<std::int64_t>(id);
    if (index < static_cast<std::int64_t>(denseLimit_)) {
      auto i = static_cast<std::size_t>(index);
      if (i >= table.size()) {
        if (!grow) return nullptr;
        // Growing may move the table, so a returned slot pointer must be used before the next call
        // that grows it.
        table.resize(std::max<std::size_t>(i + 1, table.size() * 2), nullptr);
      }
      return &table[i];
    }
    if (!grow) {
      auto it = sparse_.find(id);
      return it == sparse_.end() ? nullptr : &it->second;
    }
    // An entry that exists is left as it is and returned, so Define still sees a duplicate id.
    return &sparse_.emplace(id, nullptr).first->second;
  }

  // Gives nullptr both for an id outside the tables and for a slot that no object has filled.
  Node* Lookup(std::int32_t id) {
    Node** slot = Slot(id, false);
    return slot ? *slot : nullptr;
  }

  // Enters a node under its id; at is the start of its record, for the error text. The limit is
  // tested before counting, so exactly maxObjects objects are accepted.
  void Define(std::int32_t id, Node& node, std::size_t at) {
    if (defined_ >= limits_.maxObjects) Fail(at, "too many objects");
    Node** slot = Slot(id, true);
    if (*slot) Fail(at, "object id " + std::to_string(id) + " is defined twice");
    *slot = &node;
    ++defined_;
    node.id = id;
  }

  void ReadLibrary() {
    std::size_t at = pos_;
    std::int32_t id = Int32();
    std::string name = LengthPrefixedString();
    // emplace does not replace an existing entry; its false result reveals the repeated id.
    if (!libraries_.emplace(id, std::move(name)).second) Fail(at, "library id " + std::to_string(id) + " is defined twice");
  }

  const std::string& Library(std::size_t at, std::int32_t id) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail(at, "library id " + std::to_string(id) + " was never defined");
    return it->second;
  }

  // With forValues set, Null and String are refused, which leaves the types ReadPrimitive can
  // decode.
  PrimitiveType ReadPrimitiveType(bool forValues) {
    std::size_t at = pos_;
    auto t = static_cast<PrimitiveType>(Byte());
    bool ok = forValues ? IsValuePrimitive(t)
                        : (IsValuePrimitive(t) || t == PrimitiveType::Null || t == PrimitiveType::String);
    if (!ok) Fail(at, "unknown primitive type " + std::to_string(static_cast<int>(t)));
    return t;
  }

  TypeInfo ReadTypeInfo(BinaryType bt, std::size_t at) {
    switch (bt) {
      case BinaryType::Primitive:
        return TypeInfo::Primitive(ReadPrimitiveType(true));
      case BinaryType::PrimitiveArray:
        return TypeInfo::PrimitiveArray(ReadPrimitiveType(true));
      case BinaryType::SystemClass:
        return TypeInfo::SystemClass(LengthPrefixedString());
      case BinaryType::Class: {
        std::string name = LengthPrefixedString();
        // Taken in a statement of its own, because the order in which call arguments are evaluated
        // is not fixed and Int32 moves pos_.
        std::size_t libAt = pos_;
        std::string lib = Library(libAt, Int32());
        return TypeInfo::Class(std::move(name), std::move(lib));
      }
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        return TypeInfo{bt, PrimitiveType::None, {}, {}};
    }
    Fail(at, "unknown member type " + std::to_string(static_cast<int>(bt)));
  }

  BinaryType ReadBinaryType() {
    std::size_t at = pos_;
    std::uint8_t b = Byte();
    if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail(at, "unknown member type " + std::to_string(b));
    return static_cast<BinaryType>(b);
  }

  Value ReadPrimitive(PrimitiveType t) {
    std::size_t at = pos_;
    if (t == PrimitiveType::Decimal) {
      // The value stays of kind Primitive although it carries a node, so ResolveIn passes over it.
      // The text node has no id in the stream and is not entered in the tables.
      Value v = Value::Prim(t, 0);
      v.node = &graph_.NewString(LengthPrefixedString());
      return v;
    }
    if (t == PrimitiveType::Char) {
      std::uint8_t b0 = Byte();
      // The lead byte tells how many continuation bytes follow, 0 to 3; -1 marks a byte that
      // cannot start a character.
      int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
      if (extra < 0) Fail(at, "malformed UTF-8 character");
      // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
      // more bytes. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      std::uint32_t cp = extra == 0 ? b0 : (b0 & (0x3F >> extra));
      for (int i = 0; i < extra; ++i) {
        std::uint8_t b = Byte();
        if ((b & 0xC0) != 0x80) Fail(at, "malformed UTF-8 character");
        cp = (cp << 6) | (b & 0x3F);
      }
      return Value::Prim(t, cp);
    }
    std::size_t size = PrimitiveSize(t);
    if (size == 0) Fail(at, "unknown primitive type " + std::to_string(static_cast<int>(t)));
    // Narrow integers are not sign-extended: an Int16 of -1 is held as 0xFFFF.
    return Value::Prim(t, Raw(size));
  }

  // Reads the record that stands for one member or element. `nulls` tells how many slots a null
  // record covers (1 for a single null).
  Value ReadValue(int depth, std::size_t& nulls) {
    // Stays 0 for anything but a null record, so callers can tell a run from a value.
    nulls = 0;
    for (;;) {
      std::size_t at = pos_;
      auto rec = static_cast<RecordType>(Byte());
      switch (rec) {
        case RecordType::BinaryLibrary:
          ReadLibrary();  // libraries may come just before the record that first needs them
          continue;
        case RecordType::ObjectNull:
          nulls = 1;
          return Value::Null();
        case RecordType::ObjectNullMultiple256:
          nulls = Byte();
          // Callers take a count below 2 as one slot, so a run of zero would wrongly fill one.
          if (nulls == 0) Fail(at, "a run of zero nulls");
          return Value::Null();
        case RecordType::ObjectNullMultiple: {
          std::int32_t n = Int32();
          if (n <= 0) Fail(at, "a run of " + std::to_string(n) + " nulls");
          nulls = static_cast<std::size_t>(n);
          return Value::Null();
        }
        case RecordType::MemberReference: {
          // Resolved once the whole stream is read: references may point forward.
          Value v;
          v.kind = Value::Kind::Node;
          // The id waits in bits with node left null, the mark ResolveIn looks for. A negative id
          // survives the casts: -1 is kept as 0xFFFFFFFF and turned back there.
          v.bits = static_cast<std::uint32_t>(Int32());
          return v;
        }
        case RecordType::MemberPrimitiveTyped:
          return ReadPrimitive(ReadPrimitiveType(true));
        default:
          return ReadObjectRecord(rec, at, depth);
      }
    }
  }

  // Fills `slots` from value records, honouring runs of nulls.
  void ReadValues(std::vector<Value>& slots, std::size_t from, int depth) {
    // Expects the slots to be null on entry. With ten slots, a run of four nulls met at slot 3
    // continues at slot 7.
    for (std::size_t i = from; i < slots.size();) {
      std::size_t at = pos_;
      std::size_t nulls = 0;
      Value v = ReadValue(depth, nulls);
      if (nulls > 1) {
        if (nulls > slots.size() - i) Fail(at, "a run of nulls longer than what is left to fill");
        i += nulls;  // the slots are null already
        continue;
      }
      slots[i++] = v;
    }
  }

  // A record that defines a string, class or array; returns a reference to it.
  Value ReadObjectRecord(RecordType rec, std::size_t at, int depth) {
    // Each nested record adds a level of calls, so this bounds the use of the call stack. A depth
    // equal to maxDepth is still accepted.
    if (depth > limits_.maxDepth) Fail(at, "records nested too deeply");
    switch (rec) {
      case RecordType::BinaryObjectString: {
        std::int32_t id = Int32();
        StringNode& s = graph_.NewString(LengthPrefixedString());
        Define(id, s, at);
        return Value::Of(s);
      }
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return Value::Of(ReadClass(rec, at, depth));
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return Value::Of(ReadArray(rec, at, depth));
      default:
        Fail(at, "unexpected record type " + std::to_string(static_cast<int>(rec)));
    }
  }

  // Reads the id, then either a reference to earlier metadata or the name, member names, types and
  // library, and last the member values.
  ClassNode& ReadClass(RecordType rec, std::size_t at, int depth) {
    std::int32_t id = Int32();
    std::shared_ptr<const ClassInfo> info;
    if (rec == RecordType::ClassWithId) {
      // The id of an earlier object whose record spelled out the class; its ClassInfo is shared,
      // not copied.
      std::int32_t metadataId = Int32();
      auto it = classes_.find(metadataId);
      if (it == classes_.end()) Fail(at, "class metadata " + std::to_string(metadataId) + " was never defined");
      info = it->second;
    } else {
      auto ci = std::make_shared<ClassInfo>();
      ci->name = LengthPrefixedString();
      std::int32_t count = Count("member count");
      // Each member name takes at least its length byte, so a larger count cannot be true. Tested
      // before room is reserved.
      if (static_cast<std::size_t>(count) > Remaining()) Fail(at, "more members than the stream can hold");
      ci->memberNames.reserve(static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i) ci->memberNames.push_back(LengthPrefixedString());
      bool typed = rec == RecordType::SystemClassWithMembersAndTypes || rec == RecordType::ClassWithMembersAndTypes;
      if (typed) {
        // The stream lists the kinds of all members first and the details of each after them,
        // hence two loops.
        std::vector<BinaryType> kinds(static_cast<std::size_t>(count));
        for (auto& k : kinds) k = ReadBinaryType();
        ci->memberTypes.reserve(kinds.size());
        for (BinaryType k : kinds) ci->memberTypes.push_back(ReadTypeInfo(k, pos_));
      }
      // For the system class records the library stays empty, which is how DotNetList::IsList
      // knows a runtime class.
      if (rec == RecordType::ClassWithMembers || rec == RecordType::ClassWithMembersAndTypes) {
        std::size_t libAt = pos_;
        ci->library = Library(libAt, Int32());
      }
      info = std::move(ci);
    }
    // Every member takes at least one byte, so the count is checked before anything is allocated.
    if (info->memberNames.size() > Remaining()) Fail(at, "more members than the stream can hold");
    Spend(info->memberNames.size(), at);
    // A negative id marks a value type.
    ClassNode& node = graph_.NewClass(info, id < 0);
    // Both the node and its metadata are entered before the members are read, so a nested record
    // can already reuse this class, as a chain of nodes of one class does.
    Define(id, node, at);
    if (rec != RecordType::ClassWithId) classes_.emplace(id, info);

    // With types known, primitive members are bare values without a record byte; without them each
    // member comes as a record. A class with no members also counts as typed, and the loop then
    // does not run.
    if (info->Typed()) {
      for (std::size_t i = 0; i < node.values.size();) {
        const TypeInfo& t = info->memberTypes[i];
        if (t.binaryType == BinaryType::Primitive) {
          node.values[i++] = ReadPrimitive(t.primitive);
          continue;
        }
        std::size_t valueAt = pos_;
        std::size_t nulls = 0;
        Value v = ReadValue(depth + 1, nulls);
        // For a string, an object and an Int32 member, a run of two at the first fills both
        // references; a run of three fails at the Int32, which must have a value of its own.
        if (nulls > 1) {
          // A run of nulls covers the following members too, as far as they are not primitive.
          for (std::size_t k = 0; k < nulls; ++k, ++i)
            if (i >= node.values.size() || info->memberTypes[i].binaryType == BinaryType::Primitive)
              Fail(valueAt, "a run of nulls longer than the members it stands for");
          continue;
        }
        node.values[i++] = v;
      }
    } else {
      ReadValues(node.values, 0, depth + 1);
    }
    return node;
  }

  // A BinaryArray record carries shape, rank, lengths, bounds and element type; the three single
  // forms carry a length and imply the rest.
  ArrayNode& ReadArray(RecordType rec, std::size_t at, int depth) {
    std::int32_t id = Int32();
    auto arr = std::make_unique<ArrayNode>();
    std::size_t total = 0;
    if (rec == RecordType::BinaryArray) {
      std::size_t shapeAt = pos_;
      std::uint8_t shape = Byte();
      if (shape > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) Fail(shapeAt, "unknown array shape " + std::to_string(shape));
      arr->shape = static_cast<ArrayShape>(shape);
      std::size_t rankAt = pos_;
      std::int32_t rank = Int32();
      if (rank < 1 || rank > MAX_RANK) Fail(rankAt, "array rank " + std::to_string(rank) + " out of range");
      // Lengths 3 and 4 give 12. A zero length makes the product 0, even after saturation, and the
      // test for 0 below avoids dividing by it.
      total = 1;
      for (std::int32_t i = 0; i < rank; ++i) {
        std::int32_t len = Count("array length");
        arr->lengths.push_back(len);
        // Saturate: any product beyond the budget is refused below.
        total = (total != 0 && static_cast<std::size_t>(len) > elementBudget_ / total) ? elementBudget_ + 1 : total * static_cast<std::size_t>(len);
      }
      bool offset = arr->shape == ArrayShape::SingleOffset || arr->shape == ArrayShape::JaggedOffset ||
                    arr->shape == ArrayShape::RectangularOffset;
      // The lower bounds follow after all the lengths, one per dimension.
      if (offset)
        for (std::int32_t i = 0; i < rank; ++i) arr->lowerBounds.push_back(Int32());
      arr->element = ReadTypeInfo(ReadBinaryType(), pos_);
    } else {
      std::int32_t len = Count("array length");
      arr->lengths = {len};
      total = static_cast<std::size_t>(len);
      if (rec == RecordType::ArraySinglePrimitive) {
        arr->element = TypeInfo::Primitive(ReadPrimitiveType(true));
      } else if (rec == RecordType::ArraySingleString) {
        arr->element = TypeInfo::String();
      } else {
        arr->element = TypeInfo::Object();
      }
    }

    bool primitive = arr->element.binaryType == BinaryType::Primitive;
    // Primitive elements cannot be shortened to runs, so the bytes left bound the length: 40 bytes
    // hold at most ten Int32. Char and Decimal report size 0 and are counted as one byte, their
    // least.
    if (primitive) {
      std::size_t size = std::max<std::size_t>(1, PrimitiveSize(arr->element.primitive));
      if (total > Remaining() / size) Fail(at, "array longer than the stream can hold");
    }
    // Also refuses the saturated total, which is above the whole budget, and must come before the
    // resize.
    Spend(total, at);
    arr->items.resize(total);
    // Taken before the pointer is moved into the graph; the node itself does not move.
    ArrayNode& node = *arr;
    Define(id, node, at);
    graph_.Adopt(std::move(arr));

    if (primitive) {
      for (auto& item : node.items) item = ReadPrimitive(node.element.primitive);
    } else {
      // The resize left the slots null, as ReadValues needs.
      ReadValues(node.items, 0, depth + 1);
    }
    return node;
  }

  void ResolveIn(std::vector<Value>& values) {
    for (auto& v : values) {
      // Values that already have a node came from records nested in place and need nothing.
      if (v.kind != Value::Kind::Node || v.node) continue;
      auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
      v.node = Lookup(id);
      // The position of the reference was not kept, so the error gives the end of the stream.
      if (!v.node) Fail(in_.size(), "a reference to object " + std::to_string(id) + " that the stream never defines");
      v.bits = 0;
    }
  }

  // Strings hold no values, so only class instances and arrays are visited.
  void Resolve() {
    for (auto& n : graph_.Nodes()) {
      if (n->kind == Node::Kind::Class) ResolveIn(static_cast<ClassNode&>(*n).values);
      if (n->kind == Node::Kind::Array) ResolveIn(static_cast<ArrayNode&>(*n).items);
    }
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  ReadLimits limits_;
  std::size_t elementBudget_ = 0;
  std::size_t elementsUsed_ = 0;
  // Owns the nodes; the id tables below hold plain pointers to them.
  Graph graph_;
  std::size_t denseLimit_ = 0;
  std::size_t defined_ = 0;
  // Indexed by the id, or by its magnitude for negative ones; nullptr means not defined so far.
  std::vector<Node*> positive_, negative_;
  std::unordered_map<std::int32_t, Node*> sparse_;
  // Library ids are kept apart from object ids, so the same number may occur in both.
  std::unordered_map<std::int32_t, std::string> libraries_;
  // Keyed by the id of the object whose record spelled out the class. Objects that reuse metadata
  // are not entered, so their ids cannot be named as metadata.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassInfo>> classes_;
};

}  // namespace

// The bytes are needed only during the call, as names and texts are copied into the graph.
Graph NrbfReader::Read(std::string_view bytes, const ReadLimits& limits) { return Parser(bytes, limits).Run(); }

}  // namespace engine::nrbf
