#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing) and configures + builds it.
# Usage: scripts/setup.sh [play|test]
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libopenal-dev libbullet-dev libglm-dev libstb-dev
  fonts-dejavu-core fontconfig libfontconfig-dev libtweeny-dev libpugixml-dev
  libcurl4-openssl-dev libsqlite3-dev libspdlog-dev libcli11-dev libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev nlohmann-json3-dev
  libgl1-mesa-dri libegl-mesa0 libgles-dev libegl-dev xvfb xauth clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

JOBS="${JOBS:-$(nproc)}"
mode="${1:-play}"
case "$mode" in
  play)
    # Only the game: the test suites and benchmarks are neither configured nor built.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_TESTS=OFF -DTB_BENCH=OFF
    cmake --build build -j "$JOBS" --target throttle-brawl
    shift || true
    exec ./build/throttle-brawl "$@"
    ;;
  test)
    scripts/check-format.sh
    scripts/check-layers.sh
    # One instrumented build: tests and the game under ASan + UBSan.
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTB_SANITIZE=ON -DTB_BENCH=OFF
    cmake --build build-test -j "$JOBS"
    # Leak detection on: a leak fails its test. Only leaks inside system libraries are suppressed,
    # each named in the file. LeakSanitizer does not work under ptrace (gdb, strace).
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd build-test && ctest --output-on-failure -j "$JOBS"
    ;;
  *)
    echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac
