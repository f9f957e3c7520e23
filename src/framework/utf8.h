#pragma once

// UTF-8 encoding and decoding, shared by the text functions and the text file reader.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/types.h"

namespace framework::utf8 {

// Stands for what cannot be decoded.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 bytes of `code`.
inline void Append(String& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The well-formed UTF-8 character at `i`, with `i` moved past it; -1, with `i` moved past
// one byte, when the bytes at `i` are none: a stray continuation byte, a cut sequence, an
// overlong form, a surrogate, or a code beyond U+10FFFF.
inline std::int32_t Decode(std::string_view text, std::size_t& i) {
  const auto first = static_cast<unsigned char>(text[i]);
  if (first < 0x80) {
    ++i;
    return first;
  }
  // The number of continuation bytes, and the range the first of them must lie in.
  std::size_t extra = 0;
  unsigned char low = 0x80, high = 0xBF;
  std::int32_t code = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    extra = 1;
    code = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    extra = 2;
    code = first & 0x0F;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    extra = 3;
    code = first & 0x07;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    ++i;
    return -1;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
      ++i;
      return -1;
    }
    code = (code << 6) | (next & 0x3F);
  }
  i += extra + 1;
  return code;
}

}  // namespace framework::utf8
