#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Sourced by scripts/run and scripts/test.
set -euo pipefail

# The colour emoji font draws the glyphs the pages show ("🎲" on the dice
# buttons, "⛔" on the arena page); without it they are empty boxes.
kestrune_packages=(cmake g++ make pkg-config qt6-base-dev nlohmann-json3-dev libzip-dev zlib1g-dev libpng-dev libgtest-dev
  fonts-noto-color-emoji)

# CI (CI=true) also compiles every source with Clang and runs the tests under
# its sanitizers, whose runtime libraries Debian keeps apart: the runtime
# package that comes with the release's own Clang, whichever version that
# is. It also walks the page tour on a virtual display.
kestrune_ci_packages=(clang libclang-rt-dev xvfb xauth)

kestrune_install_missing() {
  local wanted=("${kestrune_packages[@]}" "$@")
  if [ "${CI:-}" = "true" ]; then
    wanted+=("${kestrune_ci_packages[@]}")
  fi
  local missing=()
  local p
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "error: packages are missing (${missing[*]}) and sudo is not available; install them as root" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get update; then
    echo "error: apt-get update failed" >&2
    exit 1
  fi
  if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
    echo "error: installing ${missing[*]} failed" >&2
    exit 1
  fi
}

kestrune_configure_and_build() {
  local root="$1"
  local build_type="$2"
  if ! cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE="$build_type" -DKESTRUNE_BUILD_TESTS=ON; then
    echo "error: configuring the build failed" >&2
    exit 1
  fi
  if ! cmake --build "$root/build" --parallel "$(nproc)"; then
    echo "error: the build failed" >&2
    exit 1
  fi
}
