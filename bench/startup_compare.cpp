// Start-up time and memory of the window against two other programs, all
// three launched in turn in the same run: the floor (the same widget tree with
// the same texts and faces, and nothing else) and, for information, a bare Qt
// window with one line edit. Each launch is timed from just before fork() to
// the moment of its first frame that the program prints ("first_frame_ns
// <CLOCK_MONOTONIC ns>", see first_frame_probe.h); peak RSS and CPU time come
// from wait4(). Prints every launch, the medians and the ratios, and the
// verdict on the goals:
//   first frame and peak RSS of the window at most 1.10 times the floor's,
//   peak RSS of the window at most 1.25 times the bare window's.
//
//   startup_compare [--runs N] FLOOR BARE WINDOW
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Launch {
  double firstFrameMs = 0;
  double exitMs = 0;
  double cpuMs = 0;  // user + system, to the exit
  double peakRssKb = 0;
};

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

double Milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// One launch of the program; nothing when it fails or prints no first frame.
std::optional<Launch> LaunchOnce(const std::string& program) {
  int output[2];
  if (pipe(output) != 0) {
    std::perror("pipe");
    return std::nullopt;
  }
  const long long start = MonotonicNs();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return std::nullopt;
  }
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    close(output[1]);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::perror(program.c_str());
    _exit(127);
  }
  close(output[1]);
  std::string text;
  char buffer[256];
  for (;;) {
    const ssize_t count = read(output[0], buffer, sizeof buffer);
    if (count > 0) {
      text.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      break;
    }
  }
  close(output[0]);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const long long end = MonotonicNs();

  const std::size_t at = text.find("first_frame_ns ");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
    std::fprintf(stderr, "startup_compare: %s ended with status %d without a first frame\n",
                 program.c_str(), status);
    return std::nullopt;
  }
  const long long frame = std::strtoll(text.c_str() + at + 15, nullptr, 10);
  Launch launch;
  launch.firstFrameMs = static_cast<double>(frame - start) / 1e6;
  launch.exitMs = static_cast<double>(end - start) / 1e6;
  launch.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
  launch.peakRssKb = static_cast<double>(usage.ru_maxrss);  // kilobytes on Linux
  return launch;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Launch MediansOf(const std::vector<Launch>& launches) {
  const auto median = [&launches](double Launch::*field) {
    std::vector<double> values;
    values.reserve(launches.size());
    for (const Launch& launch : launches) {
      values.push_back(launch.*field);
    }
    return Median(values);
  };
  Launch medians;
  medians.firstFrameMs = median(&Launch::firstFrameMs);
  medians.exitMs = median(&Launch::exitMs);
  medians.cpuMs = median(&Launch::cpuMs);
  medians.peakRssKb = median(&Launch::peakRssKb);
  return medians;
}

void PrintHeader() {
  std::printf("%-14s %14s %10s %10s %12s\n", "", "first frame", "exit", "CPU", "peak RSS");
}

void PrintRow(const char* label, const Launch& launch) {
  std::printf("%-14s %11.1f ms %7.1f ms %7.1f ms %9.0f kB\n", label, launch.firstFrameMs,
              launch.exitMs, launch.cpuMs, launch.peakRssKb);
}

void PrintRatios(const char* label, const Launch& mine, const Launch& other) {
  std::printf("%-14s %14.3f %10.3f %10.3f %12.3f\n", label, mine.firstFrameMs / other.firstFrameMs,
              mine.exitMs / other.exitMs, mine.cpuMs / other.cpuMs,
              mine.peakRssKb / other.peakRssKb);
}

bool Verdict(const char* what, double ratio, double goal) {
  const bool met = ratio <= goal;
  std::printf("%-8s %-36s %.3f <= %.2f\n", met ? "ok" : "MISSED", what, ratio, goal);
  return met;
}

int Usage() {
  std::fprintf(stderr, "usage: startup_compare [--runs N] FLOOR BARE WINDOW\n");
  return 2;
}

struct Program {
  const char* label;
  std::string path;
  std::vector<Launch> launches;
};

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else {
      paths.push_back(argument);
    }
  }
  if (paths.size() != 3 || runs < 1) {
    return Usage();
  }
  Program programs[3] = {{"floor", paths[0], {}}, {"bare", paths[1], {}}, {"window", paths[2], {}}};

  // One launch of each first, not counted, so that all start from warm caches.
  for (const Program& program : programs) {
    if (!LaunchOnce(program.path)) {
      return 1;
    }
  }
  PrintHeader();
  for (int run = 1; run <= runs; ++run) {
    // The order turns with every run, so that none always follows another.
    for (int turn = 0; turn < 3; ++turn) {
      Program& program = programs[(run + turn) % 3];
      const std::optional<Launch> launch = LaunchOnce(program.path);
      if (!launch) {
        return 1;
      }
      program.launches.push_back(*launch);
      const std::string label = std::to_string(run) + " " + program.label;
      PrintRow(label.c_str(), *launch);
    }
  }

  const Launch floor = MediansOf(programs[0].launches);
  const Launch bare = MediansOf(programs[1].launches);
  const Launch window = MediansOf(programs[2].launches);
  std::printf("\nmedians of %d runs\n", runs);
  PrintHeader();
  PrintRow("floor", floor);
  PrintRow("bare", bare);
  PrintRow("window", window);
  PrintRatios("window/floor", window, floor);
  PrintRatios("window/bare", window, bare);
  std::printf("\n");
  bool met = Verdict("first frame, window / floor", window.firstFrameMs / floor.firstFrameMs, 1.10);
  met = Verdict("peak RSS, window / floor", window.peakRssKb / floor.peakRssKb, 1.10) && met;
  met = Verdict("peak RSS, window / bare window", window.peakRssKb / bare.peakRssKb, 1.25) && met;
  std::printf("%-8s %-36s %.3f\n", "info", "first frame, window / bare window",
              window.firstFrameMs / bare.firstFrameMs);
  return met ? 0 : 1;
}
