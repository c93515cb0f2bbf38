// Start-up time and memory of a program against a baseline program: runs the
// two alternately, each launch timed from just before fork() to the moment of
// its first frame that the program prints ("first_frame_ns <CLOCK_MONOTONIC
// ns>", see first_frame_probe.h), with the peak RSS and the CPU time from
// wait4(). Prints the medians, the ratios program/baseline and the verdict on
// the goal ratio for the time to the first frame and the peak RSS.
//
//   startup_compare [--runs N] [--goal RATIO] BASELINE PROGRAM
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

int Usage() {
  std::fprintf(stderr, "usage: startup_compare [--runs N] [--goal RATIO] BASELINE PROGRAM\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;
  double goal = 1.25;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (argument == "--goal" && i + 1 < argc) {
      goal = std::atof(argv[++i]);
    } else {
      programs.push_back(argument);
    }
  }
  if (programs.size() != 2 || runs < 1) {
    return Usage();
  }
  const std::string& baseline = programs[0];
  const std::string& program = programs[1];

  // One launch of each first, not counted, so that both start from warm caches.
  if (!LaunchOnce(baseline) || !LaunchOnce(program)) {
    return 1;
  }
  std::vector<Launch> baselineLaunches;
  std::vector<Launch> programLaunches;
  PrintHeader();
  for (int run = 1; run <= runs; ++run) {
    // Alternate which goes first, so that neither always follows the other.
    const bool baselineFirst = run % 2 == 1;
    for (int turn = 0; turn < 2; ++turn) {
      const bool isBaseline = (turn == 0) == baselineFirst;
      const std::optional<Launch> launch = LaunchOnce(isBaseline ? baseline : program);
      if (!launch) {
        return 1;
      }
      (isBaseline ? baselineLaunches : programLaunches).push_back(*launch);
      const std::string label = std::to_string(run) + (isBaseline ? " baseline" : " window");
      PrintRow(label.c_str(), *launch);
    }
  }

  const Launch base = MediansOf(baselineLaunches);
  const Launch mine = MediansOf(programLaunches);
  std::printf("\nmedians of %d alternating runs\n", runs);
  PrintHeader();
  PrintRow("baseline", base);
  PrintRow("window", mine);
  const double timeRatio = mine.firstFrameMs / base.firstFrameMs;
  const double rssRatio = mine.peakRssKb / base.peakRssKb;
  std::printf("%-14s %14.3f %10.3f %10.3f %12.3f\n", "ratio", timeRatio, mine.exitMs / base.exitMs,
              mine.cpuMs / base.cpuMs, rssRatio);

  const bool timeMet = timeRatio <= goal;
  const bool rssMet = rssRatio <= goal;
  std::printf("\n%-8s first-frame time ratio %.3f <= %.2f\n", timeMet ? "ok" : "MISSED", timeRatio,
              goal);
  std::printf("%-8s peak RSS ratio         %.3f <= %.2f\n", rssMet ? "ok" : "MISSED", rssRatio,
              goal);
  return timeMet && rssMet ? 0 : 1;
}
