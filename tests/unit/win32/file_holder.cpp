// Holds the file named as the only argument open without sharing, as another program may (an
// editor, a backup tool), for the end-to-end checks of a settings file held at start. Writes
// "held" once it holds the file and lets go when its standard input closes.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  HANDLE file = ::CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return 1;
  std::puts("held");
  std::fflush(stdout);
  char ignored = 0;
  while (std::fread(&ignored, 1, 1, stdin) == 1) {
  }
  ::CloseHandle(file);
  return 0;
}
