// Peak resident memory of this process, for the tests that show memory stays
// flat over long runs.
#pragma once

#include <fstream>
#include <string>

namespace wiretools {

// The kernel's high-water mark of the resident set (VmHWM), in KiB; 0 where
// /proc does not tell.
inline long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

// AddressSanitizer keeps freed memory in quarantine and pads every block, so
// under it a resident-size bound says nothing about the program.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif

}  // namespace wiretools
