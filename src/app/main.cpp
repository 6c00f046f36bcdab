#include "app/program.h"
#include "vcl/application.h"

int main() {
  return vcl::RunProgram(OrvelleProgram);
}
