#!/usr/bin/env bash
# Builds the C and C++ libraries the player needs for WebAssembly from Debian's source packages,
# with Debian's emscripten, into PREFIX (include/, lib/, lib/pkgconfig/, lib/cmake/). Each library
# is built once: a stamp in PREFIX names the source version it came from.
#   cmake/web/build_libraries.sh PREFIX
set -euo pipefail
prefix=$(realpath -m "${1:?usage: build_libraries.sh PREFIX}")
export NODE_PATH=/usr/share/nodejs
mkdir -p "$prefix" "$prefix/../src"
sources=$(realpath "$prefix/../src")
jobs=$(nproc)
flags="-O2"
# The toolchain file itself, not emcmake, whose test runner passes node a flag node 20 refuses.
# Programs that configure checks run load their .wasm with node's fetch, which refuses a plain
# path: node runs them without it.
toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake

# unpack PACKAGE: the unpacked source folder of a Debian source package (fetched when missing).
unpack() {
  local package=$1 version
  version=$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | head -1)
  [ -n "$version" ] || { echo "build_libraries: no source package $package (is a deb-src entry configured?)" >&2; exit 1; }
  if ! ls -d "$sources/$package"-*/ >/dev/null 2>&1; then
    (cd "$sources" && apt-get source -qq "$package=$version" >/dev/null 2>&1) ||
      { echo "build_libraries: apt-get source $package failed" >&2; exit 1; }
  fi
  ls -d "$sources/$package"-*/ | head -1 | sed 's:/$::'
}

# done_stamp NAME: true when NAME was built from the same source version.
built() { [ -f "$prefix/.built-$1" ] && [ "$(cat "$prefix/.built-$1")" = "$(apt-cache showsrc "$2" | sed -n 's/^Version: //p' | head -1)" ]; }
stamp() { apt-cache showsrc "$2" | sed -n 's/^Version: //p' | head -1 >"$prefix/.built-$1"; }

# cmake_library NAME PACKAGE [CMAKE ARGS...]
cmake_library() {
  local name=$1 package=$2 src
  shift 2
  built "$name" "$package" && return 0
  echo "build_libraries: $name from $package" >&2
  src=$(unpack "$package")
  rm -rf "$src/build-web"
  cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_TESTING=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" "$@" >"$src/build-web.log" 2>&1 || { tail -30 "$src/build-web.log" >&2; exit 1; }
  cmake --build "$src/build-web" -j "$jobs" >>"$src/build-web.log" 2>&1 || { tail -30 "$src/build-web.log" >&2; exit 1; }
  cmake --install "$src/build-web" >>"$src/build-web.log" 2>&1 || { tail -30 "$src/build-web.log" >&2; exit 1; }
  stamp "$name" "$package"
}

# zlib's Debian source leaves out the files its CMake build names; its sources are plain C.
if ! built zlib zlib; then
  echo "build_libraries: zlib from zlib" >&2
  src=$(unpack zlib)
  mkdir -p "$src/build-web" "$prefix/lib" "$prefix/include"
  objects=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $flags -DHAVE_UNISTD_H -c "$src/$c.c" -o "$src/build-web/$c.o"
    objects+=("$src/build-web/$c.o")
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  stamp zlib zlib
fi
cmake_library png libpng1.6 -DPNG_SHARED=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF -DZLIB_ROOT="$prefix"
cmake_library ogg libogg -DINSTALL_DOCS=OFF
cmake_library vorbis libvorbis
cmake_library sndfile libsndfile -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DBUILD_PROGRAMS=OFF \
  -DBUILD_EXAMPLES=OFF -DENABLE_CPACK=OFF -DBUILD_REGTEST=OFF -DINSTALL_MANPAGES=OFF
cmake_library box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_library simdjson simdjson -DSIMDJSON_ENABLE_THREADS=OFF -DSIMDJSON_DEVELOPER_MODE=OFF
# libarchive: its CMake checks take half an hour through emcc, so its sources are compiled
# directly, with the configuration libarchive keeps for Linux hosts less what is not built here
# (iconv, xz, extended attributes, ACLs).
if ! built archive libarchive; then
  echo "build_libraries: archive from libarchive" >&2
  src=$(unpack libarchive)
  rm -rf "$src/build-web" && mkdir -p "$src/build-web"
  sed -e '/HAVE_ICONV/d;/HAVE_LIBLZMA/d;/HAVE_LZMA/d;/XATTR/d;/HAVE_LINUX_/d;/ICONV_CONST/d;/ACL/d;/HAVE_SYS_CDEFS_H/d' \
    "$src/contrib/android/config/linux_host.h" >"$src/build-web/config.h"
  echo '#define __LIBARCHIVE_CONFIG_H_INCLUDED 1' >>"$src/build-web/config.h"
  ls "$src"/libarchive/*.c | grep -v -E 'windows|_test|acl_|bhfi|_write_set_format_(mtree|xar)|format_xar' |
    xargs -P "$jobs" -I{} sh -c 'emcc '"$flags"' -DHAVE_CONFIG_H -I"$1/build-web" -I"$2/include" -I"$1/libarchive" -c "$3" -o "$1/build-web/$(basename "$3" .c).o"' _ "$src" "$prefix" {}
  rm -f "$prefix/lib/libarchive.a"
  emar rcs "$prefix/lib/libarchive.a" "$src"/build-web/*.o
  cp "$src/libarchive/archive.h" "$src/libarchive/archive_entry.h" "$prefix/include/"
  stamp archive libarchive
fi

# SHA-256 from libmd, whose build is autotools for one self-contained file: compiled directly.
if ! built md libmd; then
  echo "build_libraries: md from libmd" >&2
  src=$(unpack libmd)
  mkdir -p "$src/build-web" "$prefix/include/md"
  printf '#define HAVE_SYS_PARAM_H 1\n' >"$src/build-web/config.h"
  emcc $flags -I"$src/build-web" -I"$src/include" -I"$src/src" -c "$src/src/sha2.c" -o "$src/build-web/sha2.o"
  rm -f "$prefix/lib/libmd.a"
  emar rcs "$prefix/lib/libmd.a" "$src/build-web/sha2.o"
  cp "$src/include/sha2.h" "$prefix/include/md/sha2.h"
  stamp md libmd
fi
# Header-only libraries: the native packages' headers, alone in the prefix.
for dir in nlohmann CLI; do
  rm -rf "$prefix/include/$dir"
  cp -r "/usr/include/$dir" "$prefix/include/$dir"
done
echo "build_libraries: all in $prefix" >&2
