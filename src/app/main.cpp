#include "app/program.h"
#include "vcl/application.h"

int main() {
  return vcl::RunProgram(orvelle_program);
}
