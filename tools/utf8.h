// UTF-8 and UTF-16, the two encodings the program's texts meet: scripts and
// terminals speak UTF-8, the fields hold UTF-16 as the window's controls do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wiretools {

// UTF-8 to UTF-16. Each maximal invalid subsequence (an impossible byte, a
// truncated or overlong sequence, an encoded surrogate or a code point above
// U+10FFFF) becomes one U+FFFD, as browsers and Python's "replace" decode it.
inline std::u16string DecodeUtf8(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  char32_t codePoint = 0;
  int needed = 0;  // continuation bytes still to come
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  auto append = [&text](char32_t c) {
    if (c >= 0x10000) {
      c -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(c));
    }
  };
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (needed == 0) {
      ++i;
      if (b <= 0x7F) {
        append(b);
      } else if (b >= 0xC2 && b <= 0xDF) {
        needed = 1;
        codePoint = b & 0x1Fu;
      } else if (b >= 0xE0 && b <= 0xEF) {
        // E0 must not start an overlong form, ED must not encode a surrogate.
        lower = b == 0xE0 ? 0xA0 : 0x80;
        upper = b == 0xED ? 0x9F : 0xBF;
        needed = 2;
        codePoint = b & 0x0Fu;
      } else if (b >= 0xF0 && b <= 0xF4) {
        // F0 must not be overlong, F4 must stay at or below U+10FFFF.
        lower = b == 0xF0 ? 0x90 : 0x80;
        upper = b == 0xF4 ? 0x8F : 0xBF;
        needed = 3;
        codePoint = b & 0x07u;
      } else {
        append(0xFFFD);
      }
      continue;
    }
    if (b < lower || b > upper) {
      // The sequence so far is one invalid subsequence; this byte starts afresh.
      append(0xFFFD);
      needed = 0;
      lower = 0x80;
      upper = 0xBF;
      continue;
    }
    ++i;
    lower = 0x80;
    upper = 0xBF;
    codePoint = (codePoint << 6) | (b & 0x3Fu);
    if (--needed == 0) {
      append(codePoint);
    }
  }
  if (needed != 0) {
    append(0xFFFD);
  }
  return text;
}

// UTF-16 to UTF-8, appended to out; an unpaired surrogate is written as U+FFFD.
inline void AppendUtf8(std::string& out, std::u16string_view text) {
  auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDFFF) {
      const bool paired =
          c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      if (paired) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
        ++i;
      } else {
        c = 0xFFFD;
      }
    }
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    } else {
      put(0xF0 | (c >> 18));
      put(0x80 | ((c >> 12) & 0x3F));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
}

// UTF-16 to UTF-8 as a new string.
inline std::string Utf8(std::u16string_view text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

}  // namespace wiretools
