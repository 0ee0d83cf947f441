#!/usr/bin/env bash
# Installs the Debian packages the demo's build needs, if any is missing.
# `--tests` adds what the tests and the benchmarks need (the console's
# browser test drives Debian's chromium), what writes the add-on's manual and
# what packs the Debian package, with its manual page, and checks it;
# `--console` the headers and OpenSSL's libcrypto the operator console (armsim serve) builds with,
# and Node.js and npm, which fetch its page's three.js; `--windows` clang and
# MinGW-w64 for the compile for Windows of sdk-check.sh; `--fuzz` the
# compiler and runtime the fuzz targets need.
set -euo pipefail
packages=(
  cmake
  make
  g++
  pkg-config
  libeigen3-dev
  libcli11-dev
  libcairo2-dev
  libpng-dev
  libfcl-dev
)
node=false
for option in "$@"; do
  case "$option" in
    --tests)
      packages+=(
        libgtest-dev
        libgmock-dev
        libbenchmark-dev
        liborocos-kdl-dev
        chromium
        python3-markdown
        unzip
        dpkg-dev
        help2man
        lintian
      )
      ;;
    --console)
      packages+=(libboost-dev nlohmann-json3-dev libssl-dev)
      node=true
      ;;
    --windows) packages+=(clang g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64) ;;
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# A Node.js from elsewhere may bring its own npm, and Debian's npm would clash with it.
if $node && ! command -v npm >/dev/null; then missing+=(nodejs npm); fi
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q "${missing[@]}"
