#pragma once

#include <cstdint>

#include "vcl/types.h"

// Top-level window enumeration, window texts and styles, and the help service.
namespace vcl {

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_OWNER = 4;

constexpr int GWL_EXSTYLE = -20;
constexpr std::int32_t WS_EX_TOOLWINDOW = 0x80;

constexpr UINT HELP_QUIT = 2;
constexpr UINT HELP_FINDER = 11;

HWND GetWindow(HWND window, UINT command);
// Copies at most max_count - 1 characters and a terminating zero; gives the number copied.
int GetWindowTextA(HWND window, char* buffer, int max_count);
std::int32_t GetWindowLongA(HWND window, int index);
std::int32_t SetWindowLongA(HWND window, int index, std::int32_t value);
bool WinHelpA(HWND owner, const char* help_file, UINT command, std::uintptr_t data);

}  // namespace vcl
