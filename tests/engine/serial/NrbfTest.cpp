// The binary object stream reader and writer on streams from the .NET serializer and on hand-made
// streams that take the paths those files never take.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/serial/DotNetList.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "tests/engine/serial/StreamBytes.h"
#include "tests/support/EngineTest.h"

using namespace engine::nrbf;
using testsupport::StreamBytes;

namespace {

// Checks the stream reader and writer against each other and against bytes built by hand. Fixture
// files and valid streams are read into a graph, inspected, and in several tests written back,
// where the output must equal the input byte for byte. Malformed or oversized streams must throw
// NrbfError, and so must graphs the writer cannot express. Nodes are compared by pointer wherever
// the point is that two members share one object.
std::vector<std::filesystem::path> Fixtures() {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(testsupport::Fixture("nrbf")))
    if (e.path().extension() == ".bin") out.push_back(e.path());
  // Directory iteration has no fixed order; sorting keeps the sequence of checks the same on every
  // machine.
  std::sort(out.begin(), out.end());
  return out;
}

// An unreadable file is recorded as a failure and yields an empty string, so the caller carries
// on. EXPECT is used because gtest's ASSERT macros need a function that returns void.
std::string Bytes(const std::filesystem::path& p) {
  auto b = engine::Files::ReadAll(p);
  EXPECT_TRUE(b.has_value()) << p;
  return b.value_or("");
}

// The checks report a wrong kind but do not stop the cast below, so pass only values meant to hold
// a class node. The result refers to the node itself, not to a copy.
const ClassNode& AsClass(const Value& v) {
  EXPECT_EQ(v.kind, Value::Kind::Node);
  EXPECT_EQ(v.node->kind, Node::Kind::Class);
  return static_cast<const ClassNode&>(*v.node);
}

TEST(NrbfTest, EveryFixtureReadsAndWritesBackToTheSameBytes) {
  auto fixtures = Fixtures();
  // Without a minimum, an empty fixture folder would let the loop pass with nothing checked.
  ASSERT_GE(fixtures.size(), 10u);
  for (const auto& path : fixtures) {
    SCOPED_TRACE(path.filename().string());
    std::string bytes = Bytes(path);
    Graph g = NrbfReader::Read(bytes);
    ASSERT_NE(g.root, nullptr);
    EXPECT_EQ(NrbfWriter::Write(g), bytes);
  }
}

TEST(NrbfTest, TheFreshRecordReadsAsTheSerializerWroteIt) {
  Graph g = NrbfReader::Read(Bytes(testsupport::Fixture("nrbf/fresh.bin")));
  const auto& root = static_cast<const ClassNode&>(*g.root);
  EXPECT_EQ(root.info->name, "PlayerData");
  EXPECT_EQ(root.info->library, "Ragwing, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  ASSERT_EQ(root.values.size(), 13u);
  EXPECT_EQ(root.info->memberTypes[0].className,
            "System.Collections.Generic.List`1[[System.Single, mscorlib, Version=4.0.0.0, Culture=neutral, "
            "PublicKeyToken=b77a5c561934e089]]");

  // A .NET enum is stored as a value type whose one member, value__, holds the number.
  const ClassNode& controlType = AsClass(root.values[1]);
  EXPECT_TRUE(controlType.valueType);
  EXPECT_LT(controlType.id, 0) << "value types are nested with negative ids";
  EXPECT_EQ(controlType.info->name, "ControlTypeControllerSO+ControlType");
  EXPECT_EQ(controlType.info->memberNames, std::vector<std::string>{"value__"});

  // One string object serves all three version members.
  ASSERT_EQ(root.values[3].node->kind, Node::Kind::String);
  EXPECT_EQ(static_cast<const StringNode&>(*root.values[3].node).text, "0.0.0");
  // Comparing pointers rather than text shows that the reader kept one shared string instead of
  // making equal copies.
  EXPECT_EQ(root.values[4].node, root.values[3].node);
  EXPECT_EQ(root.values[5].node, root.values[3].node);

  EXPECT_TRUE(root.values[8].IsNull());
  EXPECT_TRUE(root.values[9].IsNull());
  EXPECT_TRUE(root.values[12].IsPrimitive(PrimitiveType::DateTime));

  // The list is present but empty, which differs from the null members above.
  ASSERT_TRUE(DotNetList::IsList(root.values[0].node));
  EXPECT_TRUE(DotNetList::Items(*root.values[0].node).empty());
}

TEST(NrbfTest, ListsKeepTheCapacityTheirGrowthGives) {
  // Capacity starts at 4 with the first add and doubles when full, so 5 adds give 8, 9 give 16 and
  // 513 give 1024. No adds leave it at 0.
  for (auto [adds, capacity] : std::vector<std::pair<std::size_t, std::size_t>>{
           {0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}, {513, 1024}})
    EXPECT_EQ(DotNetList::CapacityAfterAdds(adds), capacity) << adds;

  Graph g;
  ClassNode& a = DotNetList::Make(g, TypeInfo::Primitive(PrimitiveType::Int32), {Value::Int32(7), Value::Int32(8)});
  ClassNode& empty1 = DotNetList::Make(g, TypeInfo::Primitive(PrimitiveType::Int32), {});
  ClassNode& empty2 = DotNetList::Make(g, TypeInfo::Primitive(PrimitiveType::Int32), {});
  ClassNode& emptyBools = DotNetList::Make(g, TypeInfo::Primitive(PrimitiveType::Boolean), {});
  // Member 0 is the backing array, sized by capacity: two items occupy four slots. Items must
  // return just the two in use.
  const auto& items = static_cast<const ArrayNode&>(*a.values[0].node);
  EXPECT_EQ(items.items.size(), 4u);
  EXPECT_EQ(a.values[2].AsInt32(), 2) << "_version counts the adds";
  EXPECT_EQ(empty1.values[0].node, empty2.values[0].node) << "empty lists of one type share their array";
  // Sharing is per element type, so an empty Boolean list must not get the Int32 array.
  EXPECT_NE(empty1.values[0].node, emptyBools.values[0].node);
  auto got = DotNetList::Items(a);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].AsInt32(), 8);
}

TEST(NrbfTest, ReferencesResolveForwardAndBackward) {
  // Root 1 has members a (forward reference to 3), b (the string 2 written inline), c (backward to 2).
  StreamBytes s;
  // Object 3 is defined only after the root record, so member a cannot be resolved when it is
  // read. Member c points back at string 2 and must end up with the same node as b.
  s.Header().SystemClass(1, "Holder", {"a", "b", "c"}, 2).Ref(3).String(2, "hello").Ref(2);
  s.SystemClass(3, "Leaf", {"x"}, 2).Null().End();
  Graph g = NrbfReader::Read(s.bytes);
  const auto& root = static_cast<const ClassNode&>(*g.root);
  EXPECT_EQ(AsClass(root.values[0]).info->name, "Leaf");
  EXPECT_EQ(root.values[1].node, root.values[2].node);
  EXPECT_EQ(static_cast<const StringNode&>(*root.values[2].node).text, "hello");
}

TEST(NrbfTest, NullRunsFillArraysAndLibrariesMayComeAnywhere) {
  StreamBytes s;
  // The records must fill exactly 300 slots: one string, three nulls, one class and 295 nulls. The
  // class therefore lands at index 4 and the long run ends at index 299.
  s.Header().ObjectArray(1, 300).String(2, "first");
  s.U8(13).U8(3);                 // three nulls
  s.Library(5, "Any Library, Version=9.9");  // just before the record that needs it
  // A class record with a library: object id 6, name, one member v, its type (primitive, Int32),
  // library id 5, then the value 42.
  s.U8(5).I32(6).Str("Mine").I32(1).Str("v").U8(0).U8(8).I32(5).I32(42);
  s.U8(14).I32(295);              // the rest, as a long run
  s.End();
  Graph g = NrbfReader::Read(s.bytes);
  const auto& arr = static_cast<const ArrayNode&>(*g.root);
  ASSERT_EQ(arr.items.size(), 300u);
  EXPECT_FALSE(arr.items[0].IsNull());
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(arr.items[i].IsNull());
  const ClassNode& mine = AsClass(arr.items[4]);
  EXPECT_EQ(mine.info->library, "Any Library, Version=9.9");
  EXPECT_EQ(mine.values[0].AsInt32(), 42);
  EXPECT_TRUE(arr.items[299].IsNull());

  // The writer groups nulls into the same runs, short and long.
  StreamBytes t;
  // A second reference to the string separates the two runs, so the counts still add up: 1 + 3 + 1
  // + 295 = 300. The short run takes a one-byte count, while 295 needs the four-byte form.
  t.Header().ObjectArray(1, 300).String(2, "first").U8(13).U8(3).Ref(2).U8(14).I32(295).End();
  EXPECT_EQ(NrbfWriter::Write(NrbfReader::Read(t.bytes)), t.bytes);
}

TEST(NrbfTest, EveryPrimitiveTypeRoundTripsThroughAnObjectArray) {
  StreamBytes s;
  // The length must match the number of values below: Char appears twice and there is no type 4,
  // which makes 16.
  s.Header().ObjectArray(1, 16);
  // Each element of an object array carries its own type, so a record byte and a type byte go
  // before the value.
  auto typed = [&s](std::uint8_t type) -> StreamBytes& { return s.U8(8).U8(type); };
  typed(1).U8(1);                          // Boolean
  typed(2).U8(200);                        // Byte
  typed(3).U8(0xE2).U8(0x82).U8(0xAC);     // Char '€' in UTF-8
  typed(3).U8(0xF0).U8(0x9F).U8(0x9A).U8(0x80);
  typed(5).Str("-12.50");                  // Decimal
  typed(6).Raw(0x400921FB54442D18ull, 8);  // Double pi
  typed(7).Raw(0xFFFE, 2);                 // Int16 -2
  typed(8).I32(-100);
  typed(9).Raw(0x8000000000000000ull, 8);  // Int64 min
  typed(10).U8(0x80);                      // SByte -128
  typed(11).Raw(0x3F000000, 4);            // Single 0.5
  typed(12).Raw(600000000, 8);             // TimeSpan 60 s
  typed(13).Raw(0x8000000000000001ull, 8); // DateTime, local kind
  typed(14).Raw(65535, 2);
  typed(15).I32(-1);                       // UInt32 max
  typed(16).Raw(~0ull, 8);
  s.End();
  Graph g = NrbfReader::Read(s.bytes);
  const auto& arr = static_cast<const ArrayNode&>(*g.root);
  // A Char is held as its code point, not its UTF-8 bytes: E2 82 AC gives 0x2000 + 0x80 + 0x2C =
  // 0x20AC.
  EXPECT_EQ(arr.items[2].bits, 0x20ACu);
  EXPECT_EQ(arr.items[3].bits, 0x1F680u);
  // Decimal travels as text and is kept in a string node, so its trailing zero survives.
  EXPECT_EQ(static_cast<const StringNode&>(*arr.items[4].node).text, "-12.50");
  EXPECT_DOUBLE_EQ(arr.items[5].AsDouble(), 3.141592653589793);
  EXPECT_FLOAT_EQ(arr.items[10].AsSingle(), 0.5f);
  // Comparing the whole stream also covers the types that have no check of their own above.
  EXPECT_EQ(NrbfWriter::Write(g), s.bytes);
}

TEST(NrbfTest, BadStreamsAreRefusedWithTheirReason) {
  // Stops just before the value of member m, so each case appends the bytes that go wrong there.
  // It returns a copy, which keeps the cases independent.
  auto rootClass = [](StreamBytes s) { return s.Header().SystemClass(1, "C", {"m"}, 2); };
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Many cases break off right after the bad field, so the reader must refuse it before reading
  // on. Sizes are claims to be checked first: the prefix 0x80 0x01 means 128 bytes with one left,
  // and 0x10000 × 0x10000 is 2^32, which would wrap to 0 in 32 bits.
  std::vector<Case> cases = {
      {"empty", "", "ends early"},
      {"no header", StreamBytes().U8(6).I32(1).Str("x").End().bytes, "no stream header"},
      {"version 2", StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes, "unsupported stream version"},
      {"no message end", rootClass({}).Null().bytes, "ends early"},
      {"unknown record", rootClass({}).U8(99).bytes, "unexpected record type 99"},
      {"method call", rootClass({}).U8(21).bytes, "unexpected record type 21"},
      {"dangling reference", rootClass({}).Ref(7).End().bytes, "reference to object 7"},
      {"root missing", StreamBytes().Header(4).String(1, "x").End().bytes, "root object 4"},
      {"id twice", rootClass({}).String(1, "again").End().bytes, "defined twice"},
      {"string too long", StreamBytes().Header().U8(6).I32(1).U8(0x80).U8(0x01).Str("").bytes, "ends early"},
      {"length prefix of six bytes", StreamBytes().Header().U8(6).I32(1).Raw(0xFFFFFFFFFFull, 5).U8(1).bytes, "string length"},
      {"negative members", StreamBytes().Header().U8(4).I32(1).Str("C").I32(-1).bytes, "negative member count"},
      {"more members than bytes", StreamBytes().Header().U8(4).I32(1).Str("C").I32(1000000).bytes, "more members"},
      {"unknown member type", StreamBytes().Header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(9).bytes, "unknown member type 9"},
      {"unknown primitive", StreamBytes().Header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(0).U8(4).bytes, "unknown primitive type 4"},
      {"undefined library", StreamBytes().Header().U8(5).I32(1).Str("C").I32(0).I32(3).End().bytes, "library id 3"},
      {"unknown metadata", StreamBytes().Header().U8(1).I32(1).I32(8).End().bytes, "class metadata 8"},
      {"null run too long", StreamBytes().Header().ObjectArray(1, 2).U8(13).U8(3).End().bytes, "run of nulls longer"},
      {"zero null run", StreamBytes().Header().ObjectArray(1, 2).U8(13).U8(0).End().bytes, "zero nulls"},
      {"primitive array beyond the stream", StreamBytes().Header().U8(15).I32(1).I32(1000).U8(8).bytes, "longer than the stream"},
      {"huge sparse array", StreamBytes().Header().ObjectArray(1, 0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().bytes, "more members and elements"},
      {"rank 0", StreamBytes().Header().U8(7).I32(1).U8(0).I32(0).bytes, "array rank 0"},
      {"lengths overflow", StreamBytes().Header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(2).bytes, "more members and elements"},
      {"bad UTF-8 char", StreamBytes().Header().ObjectArray(1, 1).U8(8).U8(3).U8(0xFF).End().bytes, "malformed UTF-8"},
      {"top-level null", StreamBytes().Header().Null().End().bytes, "unexpected record type 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      NrbfReader::Read(c.bytes);
      ADD_FAILURE() << "read without error";
    } catch (const NrbfError& e) {
      // Matching part of the message makes sure a case fails for its own reason and not through
      // some other error.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(NrbfTest, NestingDepthAndObjectCountAreBounded) {
  StreamBytes deep;
  deep.Header();
  // Each array is the only element of the one before it, giving 100 levels, and the null fills the
  // innermost. The default limit lies below that; 200 leaves room.
  for (int i = 1; i <= 100; ++i) deep.ObjectArray(i, 1);
  deep.Null().End();
  EXPECT_THROW(NrbfReader::Read(deep.bytes), NrbfError);
  ReadLimits roomy;
  roomy.maxDepth = 200;
  EXPECT_NO_THROW(NrbfReader::Read(deep.bytes, roomy));

  StreamBytes many;
  many.Header().ObjectArray(1, 50);
  // Ids start at 2 because the array has 1. With the array that makes 51 objects, over the limit
  // of 10 but within the default.
  for (int i = 0; i < 50; ++i) many.String(2 + i, "s");
  many.End();
  ReadLimits few;
  few.maxObjects = 10;
  EXPECT_THROW(NrbfReader::Read(many.bytes, few), NrbfError);
  EXPECT_NO_THROW(NrbfReader::Read(many.bytes));
}

TEST(NrbfTest, TheWriterRefusesValuesThatDoNotFitTheirMembers) {
  Graph g;
  auto info = std::make_shared<ClassInfo>();
  info->name = "C";
  info->memberNames = {"n"};
  info->memberTypes = {TypeInfo::Primitive(PrimitiveType::Int32)};
  ClassNode& c = g.NewClass(info);
  g.root = &c;
  // The member is declared Int32, so a Boolean must be refused rather than converted.
  c.values[0] = Value::Bool(true);
  EXPECT_THROW(NrbfWriter::Write(g), NrbfError);
  c.values[0] = Value::Int32(5);
  std::string bytes = NrbfWriter::Write(g);
  // The class has no library, so it goes out as record type 4, which carries no library id.
  EXPECT_EQ(bytes, StreamBytes().Header().U8(4).I32(1).Str("C").I32(1).Str("n").U8(0).U8(8).I32(5).End().bytes);
  // A graph without a root has nothing for the stream header to name.
  EXPECT_THROW(NrbfWriter::Write(Graph{}), NrbfError);

  // A read stream can refer to a nested value from elsewhere, even from inside itself; copying it
  // into each place would never end, so the writer refuses.
  auto nested = [](StreamBytes& s) -> StreamBytes& { return s.U8(5).I32(-2).Str("V").I32(1).Str("x").U8(2).I32(7); };
  StreamBytes twice;
  // The helper leaves member x of the nested value open. Here x is null and the outer member b
  // refers to the value again, so it has two places.
  nested(twice.Header().Library(7, "L").SystemClass(1, "C", {"a", "b"}, 2)).Null().Ref(-2).End();
  StreamBytes loop;
  // Here x refers to the value that contains it, so expanding it in place would recurse without
  // end.
  nested(loop.Header().Library(7, "L").SystemClass(1, "C", {"a"}, 2)).Ref(-2).End();
  for (const auto* s : {&twice, &loop}) {
    // Reading stays outside the try block because the reader must accept both streams; only the
    // writer may refuse them.
    Graph read = NrbfReader::Read(s->bytes);
    try {
      NrbfWriter::Write(read);
      ADD_FAILURE() << "wrote a value used in two places";
    } catch (const NrbfError& e) {
      EXPECT_NE(std::string(e.what()).find("used in two places"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
