#include "vcl/win32/help_window.h"

#include <string_view>

#include "rtl/exceptions.h"
#include "rtl/file_head.h"
#include "vcl/win32/callback_guard.h"
#include "vcl/win32/help_text.h"
#include "vcl/win32/window_class.h"

namespace vcl::win32 {
namespace {

::HWND help_window = nullptr;
::HWND help_view = nullptr;
WNDPROC edit_procedure = nullptr;

constexpr int kMarginX = 12;
constexpr int kMarginY = 8;

constexpr std::size_t kMostHelpText = 1 << 20;

// The width of each character of the view's font, as the view measures its lines.
class ViewFont {
 public:
  ViewFont() {
    const HDC dc = ::GetDC(help_view);
    const auto font = reinterpret_cast<HFONT>(::SendMessageA(help_view, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = ::SelectObject(dc, font);
    const bool measured = ::GetCharWidth32A(dc, 0, 255, widths_) != 0;
    ::SelectObject(dc, previous);
    ::ReleaseDC(help_view, dc);
    if (!measured)
      fail("GetCharWidth32");
  }

  int operator()(std::string_view character) const {
    int width = 0;
    for (const char byte : character)
      width += widths_[static_cast<unsigned char>(byte)];
    return width;
  }

 private:
  INT widths_[256] = {};
};

int line_width() {
  RECT text{};
  ::SendMessageA(help_view, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
  return text.right - text.left;
}

// Whatever lies at the path, reading it neither waits nor costs more than the limit.
HelpDocument read_help(const std::string& help_file) {
  try {
    return parse_help_document(rtl::read_file_head(help_file, kMostHelpText));
  } catch (const rtl::EInOutError&) {
    return {"Help",
            {{HelpDocument::Block::Kind::kParagraph,
              "The help file " + help_file + " cannot be read."}}};
  }
}

// The document shown, and the width its lines were made for.
HelpDocument shown_document;
int laid_out_width = 0;
// Inside the loop of a resize by the user the view wraps or leaves the lines as they are; they
// are made anew for the width the window ends with.
bool sizing = false;

void lay_out_text() {
  const int width = line_width();
  if (width == laid_out_width)
    return;
  const auto lines = static_cast<int>(::SendMessageA(help_view, EM_GETLINECOUNT, 0, 0));
  const auto first = static_cast<int>(::SendMessageA(help_view, EM_GETFIRSTVISIBLELINE, 0, 0));
  const HelpText help = layout_help_text(shown_document, width, ViewFont());
  ::SetWindowTextA(help_view, help.body.c_str());
  laid_out_width = width;
  // The same part of the text stays in view, as near as lines of another width allow.
  const auto new_lines = static_cast<int>(::SendMessageA(help_view, EM_GETLINECOUNT, 0, 0));
  if (first > 0 && lines > 0)
    ::SendMessageA(help_view, EM_LINESCROLL, 0,
                   static_cast<LPARAM>(static_cast<long long>(first) * new_lines / lines));
}

// The text keeps clear of the view's edges and scrollbar.
void set_margins() {
  RECT text{};
  ::GetClientRect(help_view, &text);
  ::InflateRect(&text, -kMarginX, -kMarginY);
  ::SendMessageA(help_view, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&text));
}

// The window's first showing reports the size it already has; the view, told its size or
// margins again, would measure every line of its text anew for nothing, which takes seconds for
// the longest help text under Wine.
bool view_has_size(int width, int height) {
  RECT view{};
  ::GetWindowRect(help_view, &view);
  return view.right - view.left == width && view.bottom - view.top == height;
}

// Escape closes the window, as in the desktop's other viewers; everything else is the view's.
LRESULT CALLBACK view_procedure(::HWND view, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_KEYDOWN && wparam == VK_ESCAPE) {
    ::PostMessageA(help_window, WM_CLOSE, 0, 0);
    return 0;
  }
  return ::CallWindowProcA(edit_procedure, view, message, wparam, lparam);
}

LRESULT CALLBACK help_procedure(::HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return call_guarded([&]() -> LRESULT {
    switch (message) {
      case WM_SIZE:
        if (help_view != nullptr && !view_has_size(LOWORD(lparam), HIWORD(lparam))) {
          ::MoveWindow(help_view, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
          set_margins();
          if (!sizing)
            lay_out_text();
        }
        return 0;
      case WM_ENTERSIZEMOVE:
        sizing = true;
        break;
      case WM_EXITSIZEMOVE:
        sizing = false;
        if (help_view != nullptr)
          lay_out_text();
        break;
      case WM_NCDESTROY:
        help_window = nullptr;
        help_view = nullptr;
        break;
      default:
        break;
    }
    return ::DefWindowProcA(window, message, wparam, lparam);
  });
}

void create_help_window(::HWND owner) {
  const HINSTANCE instance = ::GetModuleHandleA(nullptr);
  help_window =
      ::CreateWindowExA(0, window_class("OrvelleHelp", help_procedure), "", WS_OVERLAPPEDWINDOW,
                        CW_USEDEFAULT, CW_USEDEFAULT, 560, 440, owner, nullptr, instance, nullptr);
  if (help_window == nullptr)
    fail("CreateWindowEx");
  // The program's own icon, the first in its resources, on the title bar and in task switchers.
  const auto icon = reinterpret_cast<LPARAM>(::LoadIconA(instance, MAKEINTRESOURCEA(1)));
  ::SendMessageA(help_window, WM_SETICON, ICON_BIG, icon);
  ::SendMessageA(help_window, WM_SETICON, ICON_SMALL, icon);
  RECT client{};
  ::GetClientRect(help_window, &client);
  help_view = ::CreateWindowExA(
      WS_EX_CLIENTEDGE, "EDIT", "",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
      client.right, client.bottom, help_window, nullptr, instance, nullptr);
  if (help_view == nullptr) {
    ::DestroyWindow(help_window);
    fail("CreateWindowEx");
  }
  ::SendMessageA(help_view, WM_SETFONT,
                 reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  edit_procedure = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(help_view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(view_procedure)));
  set_margins();
}

}  // namespace

void show_help(::HWND owner, const std::string& help_file) {
  if (help_window == nullptr)
    create_help_window(owner);
  shown_document = read_help(help_file);
  ::SetWindowTextA(help_window, shown_document.title.c_str());
  laid_out_width = 0;
  ::SetWindowTextA(help_view, "");
  lay_out_text();
  ::ShowWindow(help_window, SW_SHOWNORMAL);
  ::SetForegroundWindow(help_window);
  ::SetFocus(help_view);
}

void close_help() {
  if (help_window != nullptr)
    ::DestroyWindow(help_window);
}

}  // namespace vcl::win32
