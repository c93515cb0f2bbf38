// Qt key events as the key code and shift state the model's KeyDown takes:
// Windows virtual-key codes and Shift 1 | Ctrl 2 | Alt 4.
#pragma once

#include <cstdint>

#include <Qt>

namespace wiretools {

// Return and keypad Enter give 13; a key without an obvious code gives 0.
std::int16_t VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

std::int16_t ShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace wiretools
