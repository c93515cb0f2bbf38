// wiretools-replay [OPTION] [FILE]...: plays the replay script read from the
// files, in order and as one input the way cat joins them (standard input
// when there are none, or for "-"), and prints what the calculator shows and
// asks for on standard output.
//
// Exit status 0 when the script ran to its end, 2 on a bad line, a bad option,
// or any read or write error; every failure is one line on standard error.
// Reading and writing go straight to the file descriptors, so that no error
// is lost in a stream's state. A reader that has gone away (a pipe closed, as
// by "| head -1") ends the run quietly with status 0, as the Unix filters do:
// nobody is left to want the rest.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <exception>
#include <iostream>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "tools/replay_player.h"

#ifndef WIRETOOLS_VERSION
#error "WIRETOOLS_VERSION comes from the project version (tools/CMakeLists.txt)"
#endif

namespace {

constexpr std::string_view kProgram = "wiretools-replay";

constexpr std::string_view kUsage =
    "Usage: wiretools-replay [FILE]...\n"
    "Play a wiretools replay script and print what the calculator shows.\n"
    "\n"
    "The FILEs are read in order as one script; with no FILE, or for -,\n"
    "standard input is read.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Exit status: 0 when the script ran to its end, or when the reader of the\n"
    "output has gone (a closed pipe); 2 on a line that cannot be taken, a line\n"
    "longer than 16 MiB, a bad option or any other read or write error.\n";

// A read or write that failed, already worded for the user.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Standard output is a pipe whose reader has closed it.
class ReaderGone : public std::exception {};

std::string Describe(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// The named inputs one after the other, read with read(2).
class InputFiles final : public std::streambuf {
 public:
  explicit InputFiles(std::vector<std::string> names) : names_(std::move(names)) {}
  ~InputFiles() override { CloseCurrent(); }
  InputFiles(const InputFiles&) = delete;
  InputFiles& operator=(const InputFiles&) = delete;

 protected:
  int_type underflow() override {
    while (next_ < names_.size() || fd_ >= 0) {
      if (fd_ < 0) {
        OpenNext();
      }
      ssize_t got = 0;
      do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
      } while (got < 0 && errno == EINTR);
      if (got < 0) {
        throw IoError(Describe(Shown(current_), errno));
      }
      if (got > 0) {
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        return traits_type::to_int_type(buffer_[0]);
      }
      CloseCurrent();
    }
    return traits_type::eof();
  }

 private:
  static std::string Shown(const std::string& name) {
    return name == "-" ? "standard input" : name;
  }

  void OpenNext() {
    current_ = names_[next_++];
    if (current_ == "-") {
      fd_ = STDIN_FILENO;
      return;
    }
    do {
      fd_ = ::open(current_.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
      throw IoError(Describe(current_, errno));
    }
  }

  void CloseCurrent() {
    if (fd_ > STDIN_FILENO || (fd_ == STDIN_FILENO && current_ != "-")) {
      ::close(fd_);
    }
    fd_ = -1;
  }

  std::vector<std::string> names_;
  std::size_t next_ = 0;
  std::string current_;
  int fd_ = -1;
  std::array<char, 65536> buffer_{};
};

// Standard output through write(2); a failed write throws.
class OutputFile final : public std::streambuf {
 public:
  OutputFile() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

 protected:
  int_type overflow(int_type c) override {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override {
    Drain();
    return 0;
  }

 private:
  void Drain() {
    const char* from = pbase();
    while (from < pptr()) {
      const ssize_t put = ::write(STDOUT_FILENO, from, static_cast<std::size_t>(pptr() - from));
      if (put < 0 && errno == EINTR) {
        continue;
      }
      if (put <= 0) {
        // Nothing more can be written: the rest is dropped, and the error is
        // the one reported.
        const int error = put < 0 ? errno : EIO;
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        if (error == EPIPE) {
          throw ReaderGone();
        }
        throw IoError(Describe("standard output", error));
      }
      from += put;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

  std::array<char, 65536> buffer_{};
};

int Fail(std::string_view message) {
  std::cerr << kProgram << ": " << message << '\n';
  return 2;
}

int BadUsage(std::string_view message) {
  std::cerr << kProgram << ": " << message << "\nTry 'wiretools-replay --help' for more.\n";
  return 2;
}

// Writes text to standard output and makes sure it got there.
int Print(std::string_view text) {
  try {
    OutputFile output;
    std::ostream out(&output);
    out.exceptions(std::ios::badbit);
    out << text;
    out.flush();
  } catch (const ReaderGone&) {
    return 0;
  } catch (const IoError& error) {
    return Fail(error.what());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A write to a closed pipe then fails with EPIPE instead of killing the
  // process unseen, so that it ends the way this program chooses.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> files;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnd || arg == "-" || !arg.starts_with('-')) {
      files.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--help") {
      return Print(kUsage);
    } else if (arg == "--version") {
      return Print(std::string(kProgram) + " " + WIRETOOLS_VERSION + "\n");
    } else {
      return BadUsage("unknown option '" + std::string(arg) + "'");
    }
  }
  if (files.empty()) {
    files.emplace_back("-");
  }
  // A closed standard output fails even a script that prints nothing: the
  // caller asked for output that cannot be given.
  if (::fcntl(STDOUT_FILENO, F_GETFL) < 0) {
    return Fail(Describe("standard output", errno));
  }

  InputFiles input(std::move(files));
  OutputFile output;
  std::istream in(&input);
  std::ostream out(&output);
  out.exceptions(std::ios::badbit);
  try {
    return wiretools::RunReplay(in, out, std::cerr);
  } catch (const ReaderGone&) {
    return 0;
  } catch (const IoError& error) {
    // What was printed before a read error still goes out, as cat's would.
    if (out.good()) {
      try {
        out.flush();
      } catch (const ReaderGone&) {
        // Nobody reads the output; the read error is still reported.
      } catch (const std::exception&) {
        // The first error is the one to report.
      }
    }
    return Fail(error.what());
  }
}
