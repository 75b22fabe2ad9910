// The virtual-key codes that key events carry (Event::key): the documented
// numbers, named once for every host and for the stand-in's VK_ constants.
// Letters and digits are their upper-case ASCII codes.
#pragma once

namespace host {

constexpr int VKEY_BACK = 8;
constexpr int VKEY_TAB = 9;
constexpr int VKEY_RETURN = 13;
constexpr int VKEY_SHIFT = 16;
constexpr int VKEY_CONTROL = 17;
constexpr int VKEY_MENU = 18;  // Alt
constexpr int VKEY_ESCAPE = 27;
constexpr int VKEY_SPACE = 32;
constexpr int VKEY_PRIOR = 33;  // Page Up
constexpr int VKEY_NEXT = 34;   // Page Down
constexpr int VKEY_END = 35;
constexpr int VKEY_HOME = 36;
constexpr int VKEY_LEFT = 37;
constexpr int VKEY_UP = 38;
constexpr int VKEY_RIGHT = 39;
constexpr int VKEY_DOWN = 40;
constexpr int VKEY_INSERT = 45;
constexpr int VKEY_DELETE = 46;
constexpr int VKEY_NUMPAD0 = 96;  // the keypad's 0..9 follow in order
constexpr int VKEY_F1 = 112;      // F1..F12 follow in order
constexpr int VKEY_F11 = 122;

}  // namespace host
