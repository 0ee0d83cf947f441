// The subset of the Windows API the modules use on our host: the basic
// types, and the user-interface messages and calls of the control dialogs,
// which the host's dialog service serves. Modules include it as
// <windows.h>, as they do on Windows.
#pragma once

#include <cstdint>

typedef int BOOL;
typedef unsigned int UINT;
typedef unsigned long DWORD;
typedef unsigned short WORD;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef struct HostWindow* HWND;
typedef struct HostModule* HINSTANCE;
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#define CALLBACK

constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr LRESULT BST_PUSHED = 0x0004;
constexpr int IDCANCEL = 2;

inline WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }

HWND GetDlgItem(HWND dialog, int id);
BOOL SetWindowTextA(HWND window, const char* text);
// Copies at most maxCount - 1 characters of the window's text and a closing
// NUL into `text`; returns the number copied, 0 for a window that is gone.
int GetWindowTextA(HWND window, char* text, int maxCount);
BOOL EnableWindow(HWND window, BOOL enable);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam);
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);
