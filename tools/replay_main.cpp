// wiretools-replay: reads a replay script on standard input and prints what
// the calculator shows and asks for on standard output.
#include <iostream>

#include "tools/replay_player.h"

int main() {
  std::ios::sync_with_stdio(false);
  // A tied cout would be flushed before every line read: one write per line.
  std::cin.tie(nullptr);
  return wiretools::RunReplay(std::cin, std::cout, std::cerr);
}
