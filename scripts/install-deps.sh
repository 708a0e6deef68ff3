#!/usr/bin/env bash
# Installs the Debian packages Kinreach needs to build and test, when missing.
set -euo pipefail

packages=(g++ cmake make pkg-config libncurses-dev ncurses-base
          googletest libgtest-dev libbenchmark-dev tmux groff-base man-db
          clang libclang-rt-dev  # clang and its fuzzer runtime, for scripts/run-fuzzers.sh
          valgrind
          strace  # counts the terminal writes of a painting in a test
          dpkg-dev file lintian  # cpack's dependency list and the Debian package's check
          libxml2-utils librsvg2-bin python3  # xmllint, rsvg-convert and python3, for the count chart's test
          gramps  # a genealogy program that reads kinreach-export's GEDCOM in a test
          chromium)  # a browser, headless, that loads kinreach-count's page in a test

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
    echo "Please install as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
