# shellcheck shell=bash
# Sourced by the other scripts, which then work from the top of the checkout.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

has_header() { echo "#include <$1>" | "${CXX:-c++}" -E -x c++ - >/dev/null 2>&1; }

# Whether what a Debian package provides is here, however it was installed.
is_present() {
  case $1 in
    g++) command -v "${CXX:-c++}" >/dev/null ;;
    libgtest-dev) has_header gtest/gtest.h ;;
    libgmock-dev) has_header gmock/gmock.h ;;
    libbenchmark-dev) has_header benchmark/benchmark.h ;;
    *) command -v "$1" >/dev/null ;;
  esac
}

# Installs the missing ones on Debian, and names them elsewhere.
require() {
  local package missing=() as_root=()
  for package; do is_present "$package" || missing+=("$package"); done
  ((${#missing[@]} > 0)) || return 0
  ((EUID == 0)) || as_root=(sudo)
  if ! command -v apt-get >/dev/null || ! command -v "${as_root[0]:-true}" >/dev/null; then
    echo "Please install these (Debian's names), then run this again: ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing missing packages: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

cores() { getconf _NPROCESSORS_ONLN; }

# build NAME [CMAKE OPTION...] builds in build/NAME.
build() {
  require g++ make cmake
  echo "Building in build/$1"
  cmake -S . -B "build/$1" "${@:2}" >/dev/null
  cmake --build "build/$1" --parallel "$(cores)" >/dev/null
}

# build_and_test NAME [CMAKE OPTION...]
build_and_test() {
  require g++ make cmake libgtest-dev libgmock-dev
  build "$@"
  ctest --test-dir "build/$1" --parallel "$(cores)" --output-on-failure --no-tests=error
}
