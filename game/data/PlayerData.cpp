/*
 * Converts the player record to and from two forms: the binary object stream of the save file and
 * a JSON object. Serialize fills a graph of nodes by position, has it written to bytes and reads
 * those back before returning them; Deserialize walks such a graph by member name and lets members
 * be absent. ToJson and FromJson do the same through JSON, but FromJson insists on the exact set
 * of keys. In both forms a null list or string stays distinct from an empty one. Errors in the
 * stream are thrown as NrbfError, errors in the JSON as std::invalid_argument, each naming the
 * member where one is at fault.
 */
#include "game/data/PlayerData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/Files.h"
#include "engine/serial/DotNetList.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using namespace engine::nrbf;

constexpr std::string_view CLASS_NAME = "PlayerData";
constexpr std::string_view CONTROL_TYPE_NAME = "ControlTypeControllerSO+ControlType";
constexpr std::string_view LANGUAGE_NAME = "LocalisationSystem+Language";
// The low 62 bits of a stored date are its ticks; the two bits above them hold its kind.
constexpr std::uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFull;
// The .NET serializer's NaN: the one float.NaN is, so a NaN read from JSON writes the same bytes.
constexpr std::uint32_t DOTNET_NAN = 0xFFC00000u;

// The order matters: entry i here goes with entry i of memberTypes in RecordInfo and with v[i] in
// Serialize, so a new member must be put at the same place in all three. FromJson also uses this
// table as the list of keys it accepts.
const char* const MEMBERS[] = {"Highscores", "ControlType", "invertVerticalAxis", "resetPlayerDataDoneOnVersion",
                               "resetShopsDoneOnVersion", "resetNameCooldownOnVersion", "Language", "firstLoad",
                               "equippedStoreItems", "ownedStoreItems", "Money", "EndlessHighscore", "NameChanged"};

TypeInfo Prim(PrimitiveType p) { return TypeInfo::Primitive(p); }
std::string ListName(PrimitiveType p) { return DotNetList::TypeName(Prim(p)); }
// The element type of the outer list is itself a list of Boolean, so the inner name is built first
// and wrapped as a system class.
std::string ListOfBoolListsName() { return DotNetList::TypeName(TypeInfo::SystemClass(ListName(PrimitiveType::Boolean))); }

// Describes the record's class for the writer. The library name goes on the record and on its two
// enum types, while the lists are declared as system classes and carry none.
std::shared_ptr<const ClassInfo> RecordInfo(std::string_view library) {
  auto info = std::make_shared<ClassInfo>();
  info->name = CLASS_NAME;
  info->library = library;
  info->memberNames.assign(std::begin(MEMBERS), std::end(MEMBERS));
  // One type per name in MEMBERS, in the same order; swapping two entries would declare a type
  // that does not match the value stored at that position.
  info->memberTypes = {
      TypeInfo::SystemClass(ListName(PrimitiveType::Single)),
      TypeInfo::Class(std::string(CONTROL_TYPE_NAME), std::string(library)),
      Prim(PrimitiveType::Boolean),
      TypeInfo::String(),
      TypeInfo::String(),
      TypeInfo::String(),
      TypeInfo::Class(std::string(LANGUAGE_NAME), std::string(library)),
      Prim(PrimitiveType::Boolean),
      TypeInfo::SystemClass(ListName(PrimitiveType::Int32)),
      TypeInfo::SystemClass(ListOfBoolListsName()),
      Prim(PrimitiveType::Int32),
      Prim(PrimitiveType::Single),
      Prim(PrimitiveType::DateTime),
  };
  return info;
}

// An enum member is written as a small class instance with one Int32 field, "value__", which is
// how .NET stores an enum. ReadEnum unpacks the same shape.
Value Enum(Graph& g, std::string_view name, std::string_view library, std::int32_t value) {
  auto info = std::make_shared<ClassInfo>();
  info->name = name;
  info->library = library;
  info->memberNames = {"value__"};
  info->memberTypes = {Prim(PrimitiveType::Int32)};
  ClassNode& e = g.NewClass(std::move(info), true);
  e.values[0] = Value::Int32(value);
  return Value::Of(e);
}

// nullopt becomes a null reference and "" a real string node, so ReadText can tell them apart
// again.
Value Text(Graph& g, const std::optional<std::string>& s) { return s ? Value::Of(g.String(*s)) : Value::Null(); }

// Turns an optional vector into a list node: nullopt gives null, an empty vector gives a list
// without items. The items are converted before the list itself is made, so toValue may add nodes
// of its own to the graph, as the nested shop lists do.
template <class T, class F>
Value List(Graph& g, const std::optional<std::vector<T>>& list, const TypeInfo& element, F&& toValue) {
  if (!list) return Value::Null();
  std::vector<Value> items;
  items.reserve(list->size());
  for (const auto& x : *list) items.push_back(toValue(x));
  return Value::Of(DotNetList::Make(g, element, items));
}

// Packs a date into 64 bits, kind on top and ticks below. A Utc date of 5 ticks gives
// 0x4000000000000005, a Local one 0x8000000000000005 and an Unspecified one just 5.
std::uint64_t DateBits(const DateTime& d) {
  std::uint64_t kind = d.Kind() == DateTimeKind::Utc ? 1 : d.Kind() == DateTimeKind::Local ? 2 : 0;
  return (kind << 62) | (static_cast<std::uint64_t>(d.Ticks()) & TICKS_MASK);
}

// --- reading ---

[[noreturn]] void Wrong(std::string_view member, std::string_view what) {
  throw NrbfError("PlayerData." + std::string(member) + ": " + std::string(what));
}

// Gives nullptr when the stream has no such member; Deserialize then leaves the field at its
// starting value.
const Value* Find(const ClassNode& c, std::string_view member) { return c.Member(member); }

// The reverse of List: null reads as nullopt, and anything else must be a list node. The element
// function checks and converts each item, and its return type decides the vector's element type;
// one bad item makes the whole read throw.
template <class F>
auto ReadList(const Value& v, std::string_view member, F&& element)
    -> std::optional<std::vector<decltype(element(std::declval<const Value&>()))>> {
  using T = decltype(element(std::declval<const Value&>()));
  if (v.IsNull()) return std::nullopt;
  if (v.kind != Value::Kind::Node || !DotNetList::IsList(v.node)) Wrong(member, "not a list");
  std::vector<T> out;
  for (const Value& item : DotNetList::Items(*v.node)) out.push_back(element(item));
  return out;
}

// Checks the exact type and hands the value back so that the caller can chain the accessor.
// Nothing is converted: an Int32 where a Single is declared is an error.
Value Primitive(const Value& v, PrimitiveType t, std::string_view member) {
  if (!v.IsPrimitive(t)) Wrong(member, "not of its declared type");
  return v;
}

// Accepts a bare Int32 as well as the class instance with "value__" that Enum writes; any other
// shape throws.
std::int32_t ReadEnum(const Value& v, std::string_view member) {
  if (v.IsPrimitive(PrimitiveType::Int32)) return v.AsInt32();
  if (v.kind == Value::Kind::Node && v.node->kind == Node::Kind::Class) {
    const Value* inner = static_cast<const ClassNode&>(*v.node).Member("value__");
    if (inner && inner->IsPrimitive(PrimitiveType::Int32)) return inner->AsInt32();
  }
  Wrong(member, "not an enumeration value");
}

std::optional<std::string> ReadText(const Value& v, std::string_view member) {
  if (v.IsNull()) return std::nullopt;
  // The value must be known to be a node before its node kind is looked at, and the node kind must
  // be String before the cast below.
  if (v.kind != Value::Kind::Node || v.node->kind != Node::Kind::String) Wrong(member, "not a string");
  return static_cast<const StringNode&>(*v.node).text;
}

// --- JSON ---

PlayerDataJson FloatJson(float f) {
  // JSON has no numbers for NaN and the infinities, so they are written as strings; JsonFloat
  // accepts exactly these three spellings.
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return f;
}

// The JSON counterpart of Wrong, with the exception type that FromJson promises. Neither function
// returns, which lets the value-returning readers end with a call to one of them.
[[noreturn]] void Bad(std::string_view member, std::string_view what) {
  throw std::invalid_argument(std::string(member) + ": " + std::string(what));
}

// Whole numbers are accepted too, so 3 reads as 3.0. A string is allowed only if it is one of the
// names that FloatJson writes.
float JsonFloat(const PlayerDataJson& j, std::string_view member) {
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::bit_cast<float>(DOTNET_NAN);
    if (s == "Infinity") return INFINITY;
    if (s == "-Infinity") return -INFINITY;
  }
  Bad(member, "expected a number");
}

std::int32_t JsonInt(const PlayerDataJson& j, std::string_view member) {
  if (!j.is_number_integer()) Bad(member, "expected an integer");
  // The JSON library holds integers as signed or unsigned 64-bit values, and each needs its own
  // test. 3000000000 held unsigned is above 2147483647 and is refused; looking at a huge unsigned
  // value as signed first could turn it negative, and 18446744073709551615 would pass as -1.
  if (j.is_number_unsigned() ? j.get<std::uint64_t>() > INT32_MAX
                             : (j.get<std::int64_t>() < INT32_MIN || j.get<std::int64_t>() > INT32_MAX))
    Bad(member, "out of the 32-bit range");
  return static_cast<std::int32_t>(j.get<std::int64_t>());
}

bool JsonBool(const PlayerDataJson& j, std::string_view member) {
  if (!j.is_boolean()) Bad(member, "expected true or false");
  return j.get<bool>();
}

std::optional<std::string> JsonText(const PlayerDataJson& j, std::string_view member) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_string()) Bad(member, "expected a string or null");
  return j.get<std::string>();
}

// Works as ReadList does, but on JSON: null gives nullopt, [] gives an empty vector, and an
// element that fails its check ends the whole conversion.
template <class F>
auto JsonList(const PlayerDataJson& j, std::string_view member, F&& element)
    -> std::optional<std::vector<decltype(element(std::declval<const PlayerDataJson&>()))>> {
  using T = decltype(element(std::declval<const PlayerDataJson&>()));
  if (j.is_null()) return std::nullopt;
  if (!j.is_array()) Bad(member, "expected an array or null");
  std::vector<T> out;
  for (const auto& e : j) out.push_back(element(e));
  return out;
}

}  // namespace

// Builds the graph with the record as its root, then fills the values by index in the order of
// MEMBERS. The bytes are returned only after they have passed both the size limit and a trial
// read.
std::string PlayerData::Serialize(std::string_view library) const {
  Graph g;
  ClassNode& root = g.NewClass(RecordInfo(library));
  g.root = &root;
  auto& v = root.values;
  v[0] = List(g, Highscores, Prim(PrimitiveType::Single), [](float f) { return Value::Single(f); });
  v[1] = Enum(g, CONTROL_TYPE_NAME, library, static_cast<std::int32_t>(ControlType));
  v[2] = Value::Bool(invertVerticalAxis);
  v[3] = Text(g, resetPlayerDataDoneOnVersion);
  v[4] = Text(g, resetShopsDoneOnVersion);
  v[5] = Text(g, resetNameCooldownOnVersion);
  v[6] = Enum(g, LANGUAGE_NAME, library, static_cast<std::int32_t>(Language));
  v[7] = Value::Bool(firstLoad);
  v[8] = List(g, equippedStoreItems, Prim(PrimitiveType::Int32), [](std::int32_t i) { return Value::Int32(i); });
  TypeInfo boolList = TypeInfo::SystemClass(ListName(PrimitiveType::Boolean));
  // Each shop becomes a list node of its own in the same graph, and the outer list refers to those
  // nodes. {{true, false}, {}} gives an outer list of two items: a list of two flags and an empty
  // list.
  v[9] = List(g, ownedStoreItems, boolList, [&g](const std::vector<bool>& flags) {
    std::vector<Value> items;
    items.reserve(flags.size());
    for (bool b : flags) items.push_back(Value::Bool(b));
    return Value::Of(DotNetList::Make(g, Prim(PrimitiveType::Boolean), items));
  });
  v[10] = Value::Int32(Money);
  v[11] = Value::Single(EndlessHighscore);
  v[12] = Value::DateTime(DateBits(NameChanged));
  std::string bytes = NrbfWriter::Write(g);
  // The reader's limits are the writer's: what would not read back is never written.
  if (bytes.size() > MAX_BYTES)
    throw NrbfError("the record takes " + std::to_string(bytes.size()) + " bytes, more than a save file may hold (" +
                    engine::Files::SizeText(MAX_BYTES) + ")");
  try {
    // Only whether the read throws matters here; the graph it returns is dropped. This catches
    // limits other than the byte count, which was tested first and has its own message.
    NrbfReader::Read(bytes);
  } catch (const NrbfError& e) {
    throw NrbfError(std::string("the record is larger than a save file may hold: ") + e.what());
  }
  return bytes;
}

// Checks the root, sets the values for absent members, then overwrites each member that the stream
// has. The record is a local until the end, so a member that throws leaves the caller with no
// half-read record.
PlayerData PlayerData::Deserialize(std::string_view bytes) {
  Graph g = NrbfReader::Read(bytes);
  // Must come before the cast below, which is valid only for a class node. The name is compared
  // next, but not the library, so records written under another library name still load.
  if (g.root->kind != Node::Kind::Class) throw NrbfError("the stream holds no PlayerData: its root is not a class");
  const auto& root = static_cast<const ClassNode&>(*g.root);
  if (root.info->name != CLASS_NAME) throw NrbfError("the stream holds a " + root.info->name + ", not a PlayerData");

  // What the runtime gives a member the stream does not carry: its zero value.
  PlayerData p;
  // These five start in PlayerData as an empty list, "0.0.0" three times and true, which suit a
  // new player but not a record that lacks the member. Without the resets an older file would look
  // like a first load.
  p.Highscores.reset();
  p.resetPlayerDataDoneOnVersion.reset();
  p.resetShopsDoneOnVersion.reset();
  p.resetNameCooldownOnVersion.reset();
  p.firstLoad = false;

  // The pattern for all members: absent leaves the value set above, present must have the declared
  // type. Null is accepted for lists and strings only; for a primitive or an enum it throws.
  if (const Value* v = Find(root, "Highscores"))
    p.Highscores = ReadList(*v, "Highscores", [](const Value& e) { return Primitive(e, PrimitiveType::Single, "Highscores").AsSingle(); });
  if (const Value* v = Find(root, "ControlType"))
    p.ControlType = static_cast<ControlTypeControllerSO::ControlType>(ReadEnum(*v, "ControlType"));
  if (const Value* v = Find(root, "invertVerticalAxis"))
    p.invertVerticalAxis = Primitive(*v, PrimitiveType::Boolean, "invertVerticalAxis").AsBool();
  if (const Value* v = Find(root, "resetPlayerDataDoneOnVersion"))
    p.resetPlayerDataDoneOnVersion = ReadText(*v, "resetPlayerDataDoneOnVersion");
  if (const Value* v = Find(root, "resetShopsDoneOnVersion")) p.resetShopsDoneOnVersion = ReadText(*v, "resetShopsDoneOnVersion");
  if (const Value* v = Find(root, "resetNameCooldownOnVersion"))
    p.resetNameCooldownOnVersion = ReadText(*v, "resetNameCooldownOnVersion");
  if (const Value* v = Find(root, "Language"))
    p.Language = static_cast<LocalisationSystem::Language>(ReadEnum(*v, "Language"));
  if (const Value* v = Find(root, "firstLoad")) p.firstLoad = Primitive(*v, PrimitiveType::Boolean, "firstLoad").AsBool();
  if (const Value* v = Find(root, "equippedStoreItems"))
    p.equippedStoreItems =
        ReadList(*v, "equippedStoreItems", [](const Value& e) { return Primitive(e, PrimitiveType::Int32, "equippedStoreItems").AsInt32(); });
  if (const Value* v = Find(root, "ownedStoreItems"))
    p.ownedStoreItems = ReadList(*v, "ownedStoreItems", [](const Value& e) {
      // A null shop list holds no flags; it reads as an empty one.
      auto flags = ReadList(e, "ownedStoreItems", [](const Value& f) { return Primitive(f, PrimitiveType::Boolean, "ownedStoreItems").AsBool(); });
      // The record has no null at this level, so such a shop is written as an empty list at the
      // next save.
      return flags.value_or(std::vector<bool>{});
    });
  if (const Value* v = Find(root, "Money")) p.Money = Primitive(*v, PrimitiveType::Int32, "Money").AsInt32();
  if (const Value* v = Find(root, "EndlessHighscore"))
    p.EndlessHighscore = Primitive(*v, PrimitiveType::Single, "EndlessHighscore").AsSingle();
  if (const Value* v = Find(root, "NameChanged")) {
    // The raw 64 bits are needed because they hold kind and ticks together, the reverse of
    // DateBits.
    std::uint64_t raw = Primitive(*v, PrimitiveType::DateTime, "NameChanged").bits;
    auto ticks = static_cast<std::int64_t>(raw & TICKS_MASK);
    // Masking leaves a number that cannot be negative, but 62 bits reach about 4.6e18 while the
    // last tick of the year 9999 is about 3.2e18, so the upper end still has to be tested before a
    // DateTime is made.
    if (ticks > DateTime::MAX_TICKS) Wrong("NameChanged", "a date beyond the year 9999");
    std::uint64_t kind = raw >> 62;  // 3: a local time in the repeated hour of a clock change
    // Kinds 2 and 3 both become Local. 0xC000000000000005 therefore reads as Local with 5 ticks,
    // and DateBits writes it back with kind 2.
    p.NameChanged = DateTime(ticks, kind == 0 ? DateTimeKind::Unspecified : kind == 1 ? DateTimeKind::Utc : DateTimeKind::Local);
  }
  return p;
}

// Keys come out in the order of the assignments below, so keep these in the order of MEMBERS.
// FromJson looks keys up by name and does not depend on it.
PlayerDataJson PlayerData::ToJson() const {
  PlayerDataJson j = PlayerDataJson::object();
  // Shared by the three list members: nullopt gives null, otherwise an array with each element
  // passed through the given function.
  auto list = [](const auto& l, auto&& each) {
    if (!l) return PlayerDataJson(nullptr);
    PlayerDataJson a = PlayerDataJson::array();
    for (const auto& x : *l) a.push_back(each(x));
    return a;
  };
  auto text = [](const std::optional<std::string>& s) { return s ? PlayerDataJson(*s) : PlayerDataJson(nullptr); };
  j["Highscores"] = list(Highscores, [](float f) { return FloatJson(f); });
  j["ControlType"] = static_cast<std::int32_t>(ControlType);
  j["invertVerticalAxis"] = invertVerticalAxis;
  j["resetPlayerDataDoneOnVersion"] = text(resetPlayerDataDoneOnVersion);
  j["resetShopsDoneOnVersion"] = text(resetShopsDoneOnVersion);
  j["resetNameCooldownOnVersion"] = text(resetNameCooldownOnVersion);
  j["Language"] = static_cast<std::int32_t>(Language);
  j["firstLoad"] = firstLoad;
  j["equippedStoreItems"] = list(equippedStoreItems, [](std::int32_t i) { return PlayerDataJson(i); });
  j["ownedStoreItems"] = list(ownedStoreItems, [](const std::vector<bool>& flags) {
    PlayerDataJson a = PlayerDataJson::array();
    for (bool b : flags) a.push_back(b);
    return a;
  });
  j["Money"] = Money;
  j["EndlessHighscore"] = FloatJson(EndlessHighscore);
  // These three words are the ones that FromJson compares against, so a change here needs the same
  // change there.
  const char* kind = NameChanged.Kind() == DateTimeKind::Utc ? "Utc" : NameChanged.Kind() == DateTimeKind::Local ? "Local" : "Unspecified";
  j["NameChanged"] = PlayerDataJson{{"ticks", NameChanged.Ticks()}, {"kind", kind}};
  return j;
}

// Rejects unknown keys first, then reads every member through at, which rejects missing ones.
// Unlike Deserialize it fills in no defaults, so a partial object fails instead of resetting the
// members it leaves out.
PlayerData PlayerData::FromJson(const PlayerDataJson& j) {
  if (!j.is_object()) throw std::invalid_argument("expected a JSON object with one key per PlayerData member");
  // Done before the lookups so that a misspelt key is named itself: "money" is reported as not a
  // member, rather than "Money" as missing.
  for (const auto& [key, value] : j.items())
    if (std::find(std::begin(MEMBERS), std::end(MEMBERS), key) == std::end(MEMBERS)) Bad(key, "not a PlayerData member");
  // Returns a reference into j, without copying the member; the references are used only while j
  // is alive.
  auto at = [&j](const char* member) -> const PlayerDataJson& {
    auto it = j.find(member);
    if (it == j.end()) Bad(member, "missing");
    return *it;
  };
  PlayerData p;
  p.Highscores = JsonList(at("Highscores"), "Highscores", [](const PlayerDataJson& e) { return JsonFloat(e, "Highscores"); });
  p.ControlType = static_cast<ControlTypeControllerSO::ControlType>(JsonInt(at("ControlType"), "ControlType"));
  p.invertVerticalAxis = JsonBool(at("invertVerticalAxis"), "invertVerticalAxis");
  p.resetPlayerDataDoneOnVersion = JsonText(at("resetPlayerDataDoneOnVersion"), "resetPlayerDataDoneOnVersion");
  p.resetShopsDoneOnVersion = JsonText(at("resetShopsDoneOnVersion"), "resetShopsDoneOnVersion");
  p.resetNameCooldownOnVersion = JsonText(at("resetNameCooldownOnVersion"), "resetNameCooldownOnVersion");
  p.Language = static_cast<LocalisationSystem::Language>(JsonInt(at("Language"), "Language"));
  p.firstLoad = JsonBool(at("firstLoad"), "firstLoad");
  p.equippedStoreItems =
      JsonList(at("equippedStoreItems"), "equippedStoreItems", [](const PlayerDataJson& e) { return JsonInt(e, "equippedStoreItems"); });
  p.ownedStoreItems = JsonList(at("ownedStoreItems"), "ownedStoreItems", [](const PlayerDataJson& shop) {
    // A null shop is refused here, while Deserialize reads one as empty; ToJson writes an array
    // for every shop.
    if (!shop.is_array()) Bad("ownedStoreItems", "expected an array of arrays of true or false");
    std::vector<bool> flags;
    for (const auto& f : shop) flags.push_back(JsonBool(f, "ownedStoreItems"));
    return flags;
  });
  p.Money = JsonInt(at("Money"), "Money");
  p.EndlessHighscore = JsonFloat(at("EndlessHighscore"), "EndlessHighscore");
  const auto& date = at("NameChanged");
  // The order of the tests matters: looking up an absent key in a const JSON object is not
  // allowed, so the object type and both keys are established before either value is touched.
  if (!date.is_object() || !date.contains("ticks") || !date.contains("kind") || !date["ticks"].is_number_integer() ||
      !date["kind"].is_string())
    Bad("NameChanged", R"(expected {"ticks": <integer>, "kind": "Unspecified" | "Utc" | "Local"})");
  const auto& t = date["ticks"];
  // The same split by sign as in JsonInt, with 0 as the lower end: -1 fails the signed test, and a
  // value above the signed range fails the unsigned one before it is converted.
  if (t.is_number_unsigned() ? t.get<std::uint64_t>() > static_cast<std::uint64_t>(DateTime::MAX_TICKS)
                             : (t.get<std::int64_t>() < 0 || t.get<std::int64_t>() > DateTime::MAX_TICKS))
    Bad("NameChanged", "ticks out of range (0 to 9999-12-31)");
  auto ticks = t.get<std::int64_t>();
  const auto& kind = date["kind"].get_ref<const std::string&>();
  DateTimeKind k = DateTimeKind::Unspecified;
  // The match is exact, including case: "utc" ends in the error below. Unspecified is the starting
  // value, so it needs no assignment.
  if (kind == "Utc") {
    k = DateTimeKind::Utc;
  } else if (kind == "Local") {
    k = DateTimeKind::Local;
  } else if (kind != "Unspecified") {
    Bad("NameChanged", "kind must be \"Unspecified\", \"Utc\" or \"Local\"");
  }
  p.NameChanged = DateTime(ticks, k);
  return p;
}

}  // namespace game
