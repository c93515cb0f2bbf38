// wiretools-replay: reads a replay script on standard input and prints what
// the calculator shows and asks for on standard output.
#include <iostream>

#include "tools/replay_player.h"

int main() {
  std::ios::sync_with_stdio(false);
  return wiretools::RunReplay(std::cin, std::cout, std::cerr);
}
