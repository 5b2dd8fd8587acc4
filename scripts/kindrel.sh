#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Kindrel, then runs the program or the tests.
#   scripts/kindrel.sh run    build the program folder only (kd_programs) and start Kindrel on the
#                             sample database
#   scripts/kindrel.sh test   build and run every test (headless)
#   scripts/kindrel.sh build  build only
# KINDREL_DEBUG_INFO=OFF builds without debug information (the CI run). Warnings fail the build.
# KINDREL_CXX=clang++ compiles with Clang, KINDREL_BENCH_ALL=OFF leaves out the benchmarks no test
# starts (both the CI run: a shorter build).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

PACKAGES=(cmake ninja-build g++ clang lld pkg-config ccache clang-format
          qt6-base-dev qt6-charts-dev qt6-multimedia-dev qt6-svg-dev libqt6opengl6-dev libgl-dev libxkbcommon-dev
          libsqlite3-dev sqlite3 libzip-dev zlib1g-dev libssl-dev libgtest-dev libgmock-dev
          fonts-liberation2 poppler-utils libreoffice-writer-nogui qt6-translations-l10n)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# build [TARGET...]: every target when none is named.
build() {
  local jobs
  jobs=$(nproc)
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KINDREL_CXX:+-DCMAKE_CXX_COMPILER="$KINDREL_CXX"} \
        -DKINDREL_BENCH_ALL="${KINDREL_BENCH_ALL:-ON}" -DKINDREL_DEBUG_INFO="${KINDREL_DEBUG_INFO:-ON}" -DKINDREL_WERROR="${KINDREL_WERROR:-ON}" >/dev/null
  if (($#)); then
    cmake --build build -j "$jobs" --target "$@"
  else
    cmake --build build -j "$jobs"
  fi
}

case "${1:-run}" in
  run)
    setup; build kd_programs
    exec build/program/Kindrel "$(pwd)/build/program/Beispiel.KD"
    ;;
  test)
    setup; build
    # The tests' scratch (TMPDIR) is a fresh folder on the RAM file system when there is one (most
    # of their time is spent syncing safe writes to disk), else in the temp folder; removed at the end.
    scratch=""
    if [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ]; then
      scratch=$(mktemp -d /dev/shm/kindrel-test.XXXXXX 2>/dev/null) || scratch=""
    fi
    [ -n "$scratch" ] || scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    TMPDIR="$scratch" QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  build)
    setup; build
    ;;
  *) echo "usage: $0 run|test|build" >&2; exit 2 ;;
esac
