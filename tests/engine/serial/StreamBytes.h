#pragma once
// Builds binary object streams by hand, record by record, for reader and writer tests.
#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

struct StreamBytes {
  std::string bytes;

  StreamBytes& U8(std::uint8_t b) {
    bytes.push_back(static_cast<char>(b));
    return *this;
  }
  StreamBytes& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBytes& Raw(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  /// A length-prefixed string.
  StreamBytes& Str(std::string_view s) {
    auto len = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t b = len & 0x7F;
      len >>= 7;
      U8(len ? (b | 0x80) : b);
    } while (len);
    bytes += s;
    return *this;
  }
  /// The stream header with root `root`.
  StreamBytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  StreamBytes& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  StreamBytes& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
  StreamBytes& Ref(std::int32_t id) { return U8(9).I32(id); }
  StreamBytes& Null() { return U8(10); }
  StreamBytes& End() { return U8(11); }
  /// A system class record with typed members that are all of one binary type (no extra info).
  StreamBytes& SystemClass(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                           std::uint8_t binaryType) {
    U8(4).I32(id).Str(name).I32(static_cast<std::int32_t>(members.size()));
    for (auto m : members) Str(m);
    for (std::size_t i = 0; i < members.size(); ++i) U8(binaryType);
    return *this;
  }
  StreamBytes& ObjectArray(std::int32_t id, std::int32_t length) { return U8(16).I32(id).I32(length); }
};

}  // namespace testsupport
