/*
 * Hands KVO1MAIN, the command line and the standard streams to run_program.
 */
#include <iostream>

#include "core/run.h"
#include "kvo1/program.h"

int main(int argc, char** argv) {
  return kvo::run_program("kvo1", kvo::KVO1MAIN, {argv, argv + argc},
                          {std::cin, std::cout, std::cerr});
}
