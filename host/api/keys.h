// Key codes of the simulator's keyboard interface (keyboard scan codes) and
// the key-state test. A key counts as held when the high bit of its byte in
// the 256-byte key state is set.
#pragma once

// Names keyboard scan codes and tests whether a key is held. A code doubles as the subscript of
// that key's byte, so KEYDOWN indexes the key state directly, with no lookup table between. The
// digit 1 comes first and 0 comes after 9, so digit n from 1 to 9 has code n + 1, while 0 has
// 0x0B.
constexpr int OAPI_KEY_ESCAPE = 0x01;
constexpr int OAPI_KEY_1 = 0x02;
constexpr int OAPI_KEY_2 = 0x03;
constexpr int OAPI_KEY_3 = 0x04;
constexpr int OAPI_KEY_4 = 0x05;
constexpr int OAPI_KEY_5 = 0x06;
constexpr int OAPI_KEY_6 = 0x07;
constexpr int OAPI_KEY_7 = 0x08;
constexpr int OAPI_KEY_8 = 0x09;
constexpr int OAPI_KEY_9 = 0x0A;
constexpr int OAPI_KEY_0 = 0x0B;
constexpr int OAPI_KEY_MINUS = 0x0C;
constexpr int OAPI_KEY_EQUALS = 0x0D;
constexpr int OAPI_KEY_BACK = 0x0E;
constexpr int OAPI_KEY_TAB = 0x0F;
// Letters follow the rows of the keyboard, not the alphabet, so a code cannot be computed from a
// character: Q is 0x10, W is 0x11, but A is 0x1E.
constexpr int OAPI_KEY_Q = 0x10;
constexpr int OAPI_KEY_W = 0x11;
constexpr int OAPI_KEY_E = 0x12;
constexpr int OAPI_KEY_R = 0x13;
constexpr int OAPI_KEY_T = 0x14;
constexpr int OAPI_KEY_Y = 0x15;
constexpr int OAPI_KEY_U = 0x16;
constexpr int OAPI_KEY_I = 0x17;
constexpr int OAPI_KEY_O = 0x18;
constexpr int OAPI_KEY_P = 0x19;
constexpr int OAPI_KEY_RETURN = 0x1C;
constexpr int OAPI_KEY_LCONTROL = 0x1D;
constexpr int OAPI_KEY_A = 0x1E;
constexpr int OAPI_KEY_S = 0x1F;
constexpr int OAPI_KEY_D = 0x20;
constexpr int OAPI_KEY_F = 0x21;
constexpr int OAPI_KEY_G = 0x22;
constexpr int OAPI_KEY_H = 0x23;
constexpr int OAPI_KEY_J = 0x24;
constexpr int OAPI_KEY_K = 0x25;
constexpr int OAPI_KEY_L = 0x26;
constexpr int OAPI_KEY_LSHIFT = 0x2A;
constexpr int OAPI_KEY_Z = 0x2C;
constexpr int OAPI_KEY_X = 0x2D;
constexpr int OAPI_KEY_C = 0x2E;
constexpr int OAPI_KEY_V = 0x2F;
constexpr int OAPI_KEY_B = 0x30;
constexpr int OAPI_KEY_N = 0x31;
constexpr int OAPI_KEY_M = 0x32;
constexpr int OAPI_KEY_RSHIFT = 0x36;
constexpr int OAPI_KEY_LALT = 0x38;
constexpr int OAPI_KEY_SPACE = 0x39;
constexpr int OAPI_KEY_F1 = 0x3B;
// The right-hand key has its left-hand partner's code plus 0x80: 0x1D + 0x80 = 0x9D here, and 0x38
// + 0x80 = 0xB8 for Alt.
constexpr int OAPI_KEY_RCONTROL = 0x9D;
constexpr int OAPI_KEY_RALT = 0xB8;
constexpr int OAPI_KEY_HOME = 0xC7;
constexpr int OAPI_KEY_UP = 0xC8;
constexpr int OAPI_KEY_PRIOR = 0xC9;
constexpr int OAPI_KEY_LEFT = 0xCB;
constexpr int OAPI_KEY_RIGHT = 0xCD;
constexpr int OAPI_KEY_END = 0xCF;
constexpr int OAPI_KEY_DOWN = 0xD0;
constexpr int OAPI_KEY_NEXT = 0xD1;
constexpr int OAPI_KEY_INSERT = 0xD2;
constexpr int OAPI_KEY_DELETE = 0xD3;

// Masking works whether char is signed or not: a byte of 0x80 may promote to -128, yet -128 & 0x80
// is still nonzero. The key is not range-checked, so it must lie in 0..255.
inline bool KEYDOWN(const char* kstate, int key) { return (kstate[key] & 0x80) != 0; }
