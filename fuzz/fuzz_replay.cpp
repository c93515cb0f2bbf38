// The replay player on arbitrary script bytes (the seeds are readable
// scripts), and its UTF-8 conversions on the first of the same bytes. The player must end
// with status 0, or 2 after exactly one line on err; what it prints must be
// well-formed UTF-8 made of whole lines, whatever the fields were made to hold.
#include <cstdint>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tools/replay_player.h"

namespace wiretools::fuzz {
namespace {

// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (b <= 0x7F) {
      length = 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      lower = b == 0xE0 ? 0xA0 : 0x80;
      upper = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      lower = b == 0xF0 ? 0x90 : 0x80;
      upper = b == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(length) > bytes.size()) {
      return false;
    }
    for (int k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if (c < (k == 1 ? lower : 0x80) || c > (k == 1 ? upper : 0xBF)) {
        return false;
      }
    }
    i += static_cast<std::size_t>(length);
  }
  return true;
}

bool HasUnpairedSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
        return true;
      }
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

void CheckConversions(std::string_view bytes) {
  const std::u16string decoded = DecodeUtf8(bytes);
  Check(!HasUnpairedSurrogate(decoded), "DecodeUtf8 gives whole code points", decoded);
  Check(decoded.size() <= bytes.size(), "DecodeUtf8 gives at most one unit a byte");
  std::string encoded;
  encoded.reserve(3 * decoded.size());  // no growth by doubling on the way
  AppendUtf8(encoded, decoded);
  Check(IsUtf8(encoded), "AppendUtf8 writes well-formed UTF-8", decoded);
  if (IsUtf8(bytes)) {
    Check(encoded == bytes, "well-formed UTF-8 goes through unchanged", decoded);
  }
  Check(DecodeUtf8(encoded) == decoded, "decoding again gives the same text", decoded);

  // Any UTF-16, lone surrogates included, as the fields may hold it.
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  const std::string line = EscapedLine(units);
  Check(IsUtf8(line), "EscapedLine writes well-formed UTF-8", units);
  Check(line.find_first_of("\r\n") == std::string::npos, "EscapedLine stays on one line", units);
}

// Reads the fuzzer's bytes in place: copying them into a string and again
// into an std::istringstream cost two allocations of the whole script a run.
class BytesBuffer final : public std::streambuf {
 public:
  BytesBuffer(const std::uint8_t* data, std::size_t size) {
    // Only the get area: the stream never writes back into it.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
    setg(begin, begin, begin + size);
  }
};

}  // namespace
}  // namespace wiretools::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wiretools::fuzz;
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  // The conversions on their own take the first bytes only: their cases are
  // a few bytes long, while a whole script of kilobytes would take most of
  // the run. The player converts every typed and shown text of the script.
  CheckConversions(script.substr(0, 256));

  BytesBuffer bytes(data, size);
  std::istream in(&bytes);
  std::ostringstream out;
  std::ostringstream err;
  const int status = wiretools::RunReplay(in, out, err);
  Check(status == 0 || status == 2, "exit status 0 or 2");
  const std::string printed = out.str();
  const std::string complaint = err.str();
  Check(IsUtf8(printed), "the output is well-formed UTF-8");
  Check(printed.empty() || printed.back() == '\n', "the output is whole lines");
  if (status == 0) {
    Check(complaint.empty(), "nothing on err after a good script");
  } else {
    Check(!complaint.empty() && complaint.find('\n') == complaint.size() - 1,
          "exactly one line on err after a bad line");
    Check(IsUtf8(complaint), "the complaint is well-formed UTF-8");
  }
  return 0;
}
