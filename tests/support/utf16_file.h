#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// The bytes of a file that holds `text` in UTF-16 after its byte-order mark, in the byte
// order given, as spreadsheets save "Unicode text".
inline std::string Utf16File(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace testsupport
