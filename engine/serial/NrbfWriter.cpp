/*
 * Writes an object graph as binary records in one forward pass. Run takes nodes from a queue;
 * WriteClass and WriteArray put out a node's record and hand its values to Member, which writes
 * each in place or writes a reference and queues the node for later. Id, ValueTypeId and new
 * libraries draw on one counter, so the order of calls decides the numbers in the stream. Nulls in
 * arrays are held back as a count, which FlushNulls must put out before the next record.
 */
#include "engine/serial/NrbfWriter.h"

#include <deque>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/serial/detail/NrbfRecords.h"

namespace engine::nrbf {
namespace {

// Where a value sits, spelled out only when something is wrong with it.
struct Where {
  const std::string* owner = nullptr;
  const std::string* member = nullptr;
  std::string Text() const { return owner && member ? *owner + "." + *member : std::string("array element"); }
};

// Good for a single Run: ids, known classes and pending nulls all carry on from what has been
// written, and Run moves the output away. ids_, classes_ and queue_ hold pointers into the graph,
// which must stay alive and unchanged meanwhile.
class Emitter {
 public:
  std::string Run(const Graph& graph) {
    if (!graph.root) throw NrbfError("the graph has no root");
    bool isNew = false;
    std::int32_t top = Id(graph.root, isNew);
    Record(RecordType::SerializedStreamHeader);
    Int32(top);
    Int32(-1);  // no header objects
    Int32(1);
    Int32(0);
    queue_.push_back(graph.root);
    while (!queue_.empty()) {
      const Node* n = queue_.front();
      queue_.pop_front();
      std::int32_t id = ids_.at(n);
      switch (n->kind) {
        case Node::Kind::Class: {
          auto& c = static_cast<const ClassNode&>(*n);
          // A new library gets a record of its own, which has to be out before the class record
          // that quotes its number.
          Library(c.info->library);
          WriteClass(c, id);
          break;
        }
        case Node::Kind::Array: {
          auto& a = static_cast<const ArrayNode&>(*n);
          Library(a.element.library);
          WriteArray(a, id);
          break;
        }
        // Only a string root gets here: Member writes other strings in place and does not queue
        // them.
        case Node::Kind::String:
          Record(RecordType::BinaryObjectString);
          Int32(id);
          String(static_cast<const StringNode&>(*n).text);
          break;
      }
    }
    FlushNulls();
    Record(RecordType::MessageEnd);
    return std::move(out_);
  }

 private:
  // The serializer numbers from one counter that moves on every lookup except a repeat of the
  // object just looked up, and hands value types a negative number of their own.
  std::int32_t Id(const void* key, bool& isNew) {
    // With the counter at 2, looking up A, B, A, C gives 2, 3, 2 and 5: the second lookup of A
    // finds its old id but still uses up 4. A, A, B gives 2, 2, 3, as a direct repeat uses up
    // nothing.
    if (key == previous_) {
      isNew = false;
      return previousId_;
    }
    std::int32_t current = counter_++;
    auto [it, inserted] = ids_.emplace(key, current);
    isNew = inserted;
    previous_ = key;
    previousId_ = it->second;
    return previousId_;
  }
  // Leaves previous_ alone: with the counter at 4 this gives -4, and the next new object gets 5.
  std::int32_t ValueTypeId() { return -(counter_++); }

  std::int32_t Library(const std::string& name) {
    if (name.empty()) return 0;
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    it = libraries_.emplace(name, 0).first;
    bool isNew = false;
    // The key's address stands for the library in ids_. A std::map keeps its entries in place as
    // it grows, so the address stays valid and unique.
    it->second = Id(&it->first, isNew);
    FlushNulls();
    Record(RecordType::BinaryLibrary);
    Int32(it->second);
    String(name);
    return it->second;
  }

  void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void Record(RecordType r) { Byte(static_cast<std::uint8_t>(r)); }
  void Raw(std::uint64_t v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Int32(std::int32_t v) { Raw(static_cast<std::uint32_t>(v), 4); }
  void String(const std::string& s) {
    auto len = static_cast<std::uint32_t>(s.size());
    // Seven bits of the length per byte, lowest first, with the top bit set while more follow: 300
    // becomes AC 02. The do loop gives an empty string its single zero byte.
    do {
      std::uint8_t b = len & 0x7F;
      len >>= 7;
      Byte(len ? (b | 0x80) : b);
    } while (len);
    out_ += s;
  }

  // A run of 1 takes one byte, 2 to 255 take two, and longer runs take five.
  void FlushNulls() {
    if (nulls_ == 0) return;
    if (nulls_ == 1) {
      Record(RecordType::ObjectNull);
    } else if (nulls_ < 256) {
      Record(RecordType::ObjectNullMultiple256);
      Byte(static_cast<std::uint8_t>(nulls_));
    } else {
      Record(RecordType::ObjectNullMultiple);
      Int32(static_cast<std::int32_t>(nulls_));
    }
    nulls_ = 0;
  }

  void Primitive(PrimitiveType t, const Value& v, const Where& where) {
    if (v.kind != Value::Kind::Primitive || v.type != t)
      throw NrbfError(where.Text() + ": the value is not of primitive type " + std::to_string(static_cast<int>(t)));
    if (t == PrimitiveType::Decimal) {
      if (!v.node || v.node->kind != Node::Kind::String) throw NrbfError(where.Text() + ": a decimal without its text");
      String(static_cast<const StringNode&>(*v.node).text);
      return;
    }
    // Written as UTF-8, so the width varies and PrimitiveSize cannot give it: 0x20AC becomes E2 82
    // AC.
    if (t == PrimitiveType::Char) {
      auto cp = static_cast<std::uint32_t>(v.bits);
      if (cp < 0x80) {
        Byte(static_cast<std::uint8_t>(cp));
      } else if (cp < 0x800) {
        Byte(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
        Byte(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
      } else if (cp < 0x10000) {
        Byte(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
        Byte(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        Byte(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
      } else {
        Byte(static_cast<std::uint8_t>(0xF0 | ((cp >> 18) & 0x07)));
        Byte(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
        Byte(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        Byte(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
      }
      return;
    }
    std::size_t size = PrimitiveSize(t);
    if (size == 0) throw NrbfError(where.Text() + ": not a value type code");
    Raw(v.bits, size);
  }

  void TypeExtra(const TypeInfo& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        Byte(static_cast<std::uint8_t>(t.primitive));
        break;
      case BinaryType::SystemClass:
        String(t.className);
        break;
      case BinaryType::Class:
        String(t.className);
        // This call should only look the number up. A library named here for the first time would
        // start its own record inside the current one, which is why WriteClass calls LibraryOf,
        // and Run calls Library, before the record starts.
        Int32(Library(t.library));
        break;
      default:
        break;
    }
  }

  void LibraryOf(const TypeInfo& declared, const Value& v) {
    if (v.kind == Value::Kind::Node && v.node) {
      if (v.node->kind == Node::Kind::Class) Library(static_cast<const ClassNode&>(*v.node).info->library);
      if (v.node->kind == Node::Kind::Array) Library(static_cast<const ArrayNode&>(*v.node).element.library);
    }
    if (declared.binaryType == BinaryType::Class) Library(declared.library);
  }

  void WriteClass(const ClassNode& c, std::int32_t id) {
    const ClassInfo& info = *c.info;
    if (!info.Typed()) throw NrbfError("class " + info.name + " has no member types");
    for (std::size_t i = 0; i < c.values.size(); ++i) LibraryOf(info.memberTypes[i], c.values[i]);
    FlushNulls();
    auto known = classes_.find(info.name);
    // A class already written with the same member names and types shrinks to its own id and the
    // id of the earlier record. That earlier id is negative if the first instance was a value type
    // written in place.
    if (known != classes_.end() && known->second.second->memberNames == info.memberNames &&
        known->second.second->memberTypes == info.memberTypes) {
      Record(RecordType::ClassWithId);
      Int32(id);
      Int32(known->second.first);
    } else {
      Record(info.library.empty() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      Int32(id);
      String(info.name);
      Int32(static_cast<std::int32_t>(info.memberNames.size()));
      for (auto& m : info.memberNames) String(m);
      for (auto& t : info.memberTypes) Byte(static_cast<std::uint8_t>(t.binaryType));
      for (auto& t : info.memberTypes) TypeExtra(t);
      if (!info.library.empty()) Int32(Library(info.library));
      // Only the first layout of a name is kept; an instance with another layout is written out in
      // full every time.
      if (known == classes_.end()) classes_.emplace(info.name, std::make_pair(id, &info));
    }
    for (std::size_t i = 0; i < c.values.size(); ++i) Member(info.memberTypes[i], c.values[i], false, Where{&info.name, &info.memberNames[i]});
  }

  void Member(const TypeInfo& declared, const Value& v, bool inArray, const Where& where) {
    if (declared.binaryType == BinaryType::Primitive) {
      Primitive(declared.primitive, v, where);
      return;
    }
    if (v.IsNull()) {
      // Nulls in arrays are counted rather than written, so null, null, null, x comes out as one
      // run of 3 before x. Class members get one record per null.
      if (inArray) {
        ++nulls_;
      } else {
        FlushNulls();
        Record(RecordType::ObjectNull);
      }
      return;
    }
    FlushNulls();
    if (v.kind == Value::Kind::Primitive) {
      Record(RecordType::MemberPrimitiveTyped);
      Byte(static_cast<std::uint8_t>(v.type));
      Primitive(v.type, v, where);
      return;
    }
    if (!v.node) throw NrbfError(where.Text() + ": a reference to nothing");
    bool isNew = false;
    if (v.node->kind == Node::Kind::String) {
      // Strings are shared by node, not by text: two nodes with equal text are both written out.
      std::int32_t id = Id(v.node, isNew);
      if (isNew) {
        Record(RecordType::BinaryObjectString);
        Int32(id);
        String(static_cast<const StringNode&>(*v.node).text);
      } else {
        Record(RecordType::MemberReference);
        Int32(id);
      }
      return;
    }
    // A value type is written in place, except as an element of an object array, where the
    // serializer boxes it into an object of its own.
    if (v.node->kind == Node::Kind::Class && static_cast<const ClassNode&>(*v.node).valueType &&
        !(inArray && declared.binaryType == BinaryType::Object)) {
      // A value lives in one place. One that a read stream refers to from elsewhere (or from inside
      // itself) would be copied without end, so it is refused.
      if (!nested_.insert(v.node).second) throw NrbfError(where.Text() + ": a value type that is used in two places");
      WriteClass(static_cast<const ClassNode&>(*v.node), ValueTypeId());
      return;
    }
    // Only the reference goes here; the body follows when Run reaches the node. Cycles end because
    // a known node is not queued again.
    std::int32_t id = Id(v.node, isNew);
    if (isNew) queue_.push_back(v.node);
    Record(RecordType::MemberReference);
    Int32(id);
  }

  void WriteArray(const ArrayNode& a, std::int32_t id) {
    FlushNulls();
    std::size_t total = 1;
    for (auto len : a.lengths) total *= static_cast<std::size_t>(len < 0 ? 0 : len);
    if (a.lengths.empty() || total != a.items.size()) throw NrbfError("an array whose lengths do not match its items");
    // The short array records carry no shape, rank or lower bounds, so they serve only
    // one-dimensional arrays without bounds, and only for primitives, strings and plain objects.
    bool single = a.shape == ArrayShape::Single && a.lengths.size() == 1 && a.lowerBounds.empty();
    BinaryType bt = a.element.binaryType;
    if (single && bt == BinaryType::Primitive) {
      Record(RecordType::ArraySinglePrimitive);
      Int32(id);
      Int32(a.lengths[0]);
      Byte(static_cast<std::uint8_t>(a.element.primitive));
    } else if (single && (bt == BinaryType::String || bt == BinaryType::Object)) {
      Record(bt == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
      Int32(id);
      Int32(a.lengths[0]);
    } else {
      Record(RecordType::BinaryArray);
      Int32(id);
      Byte(static_cast<std::uint8_t>(a.shape));
      Int32(static_cast<std::int32_t>(a.lengths.size()));
      for (auto len : a.lengths) Int32(len);
      for (auto lb : a.lowerBounds) Int32(lb);
      Byte(static_cast<std::uint8_t>(bt));
      TypeExtra(a.element);
    }
    for (const Value& item : a.items) Member(a.element, item, true, Where{});
    // Nulls at the end of the array have no later item to push them out; they must be written
    // while this array is still the current one.
    FlushNulls();
  }

  std::string out_;
  std::int32_t counter_ = 1;
  const void* previous_ = nullptr;
  std::int32_t previousId_ = 0;
  std::unordered_map<const void*, std::int32_t> ids_;
  std::map<std::string, std::int32_t> libraries_;
  std::map<std::string, std::pair<std::int32_t, const ClassInfo*>> classes_;
  std::deque<const Node*> queue_;
  std::unordered_set<const Node*> nested_;
  std::size_t nulls_ = 0;
};

}  // namespace

std::string NrbfWriter::Write(const Graph& graph) { return Emitter().Run(graph); }

}  // namespace engine::nrbf
