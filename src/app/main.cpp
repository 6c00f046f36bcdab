#include "app/program.h"
#include "vcl/application.h"

int main() {
  return vcl::run_program(orvelle_program);
}
