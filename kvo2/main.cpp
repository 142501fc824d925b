/*
 * Hands KVO2MAIN, the command line and the standard streams to run_program.
 */
#include <iostream>

#include "core/run.h"
#include "kvo2/program.h"

int main(int argc, char** argv) {
  return kvo::run_program("kvo2", kvo::KVO2MAIN, {argv, argv + argc},
                          {std::cin, std::cout, std::cerr});
}
