// Qt key events as the key code and shift state the model's KeyDown takes.
#pragma once

#include <cstdint>

#include <Qt>

namespace wiretools {

// The model acts on Enter (code 13) alone, so Return and keypad Enter give 13
// and every other key gives 0, a code no handler acts on.
std::int16_t VirtualKeyCode(int qtKey);

// Shift 1 | Ctrl 2 | Alt 4, as KeyDown's shift argument counts them.
std::int16_t ShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace wiretools
