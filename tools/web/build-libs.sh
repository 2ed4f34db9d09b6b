#!/bin/sh
# Builds SDL2, SDL2_image, SDL2_mixer, zlib and pugixml for WebAssembly from Debian's own
# source packages, into a prefix cached outside the clone and keyed by the source versions
# and the compiler. Prints the prefix on its last line. Emscripten's own ports would download
# at build time, which the build machines cannot do.
#   CRADLE_WEB_CACHE  cache root (default: ${XDG_CACHE_HOME:-$HOME/.cache}/cradle-web)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cache=${CRADLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cradle-web}
revision=1 # bump when the build options below change
sources="libsdl2 libsdl2-image libsdl2-mixer zlib pugixml"
export NODE_PATH=/usr/share/nodejs

# A private apt set-up: the machine's Debian archives with deb-src added, its own lists and
# cache, so the system's apt configuration stays as it is.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
targets=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
  'Created-By: Packages' 'Origin: Debian' | sort -u)
if [ -z "$targets" ]; then
  echo "build-libs: no Debian archive in the apt sources (run apt-get update?)" >&2
  exit 1
fi
echo "$targets" | awk '{ print "deb-src " $0 }' >"$apt_dir/sources.list"
aptopts="-o Dir::Etc::SourceList=$apt_dir/sources.list -o Dir::Etc::SourceParts=$apt_dir/sources.list.d
 -o Dir::State::Lists=$apt_dir/lists -o Dir::Cache=$apt_dir -o Dir::Cache::archives=$apt_dir/archives
 -o Debug::NoLocking=1 -o APT::Sandbox::User=$(id -un)"
# shellcheck disable=SC2086
aptp() { apt-get $aptopts "$@"; }
# shellcheck disable=SC2086
aptc() { apt-cache $aptopts "$@"; }

# The key: every source package's version plus the compiler's, so a Debian update rebuilds.
if [ ! -f "$apt_dir/updated" ] || [ -n "$(find "$apt_dir/updated" -mtime +1)" ]; then
  aptp -q update >&2
  touch "$apt_dir/updated"
fi
# Fetch each source package (kept in the cache): the newest, or when the mirror lacks it
# (security updates often lack sources here) the one of each release in turn.
src_dir=$apt_dir/sources
mkdir -p "$src_dir"
releases=$(echo "$targets" | awk '{ print $2 }' | sort -r)
dscs=""
for src in $sources; do
  got=""
  for pick in "$src" $(for rel in $releases; do echo "$src/$rel"; done); do
    dsc=$(aptp -q --print-uris source "$pick" 2>/dev/null |
      sed -n "s/.* \([^ ]*\.dsc\) .*/\1/p" | head -1)
    [ -n "$dsc" ] || continue
    if (cd "$src_dir" && aptp -q -qq --download-only source "$pick" >/dev/null 2>&1); then
      got=$dsc
      break
    fi
  done
  [ -n "$got" ] || { echo "build-libs: cannot fetch the source of $src" >&2; exit 1; }
  dscs="$dscs $got"
done
emver=$(emcc --version 2>/dev/null | head -1)
key=$(printf '%s\n' "$revision" "$emver" $dscs | sha256sum | cut -c1-16)
prefix=$cache/prefix-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

start=$(date +%s)
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
for dsc in $dscs; do
  dpkg-source -x "$src_dir/$dsc" >&2
done
jobs=${CRADLE_JOBS:-$(nproc)}
cmake_lib() { # source dir, build options...
  dir=$(find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  shift
  emcmake cmake -S "$dir" -B "$dir/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$dir/_build" -j "$jobs" >&2
  cmake --install "$dir/_build" >&2
}
# zlib's own configure: its CMake file wants win32/ sources the Debian tarball leaves out.
zdir=$(find "$work" -maxdepth 1 -type d -name "zlib-*" | head -1)
(cd "$zdir" && emconfigure ./configure --static --prefix="$prefix" >&2 &&
  emmake make -j "$jobs" libz.a >&2 && emmake make install >&2)
cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_VENDORED=OFF
cmake_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_VENDORED=OFF
printf '%s\n' $dscs >"$prefix/.complete"
rm -rf "$work"
echo "build-libs: built in $(($(date +%s) - start)) s into $prefix" >&2
echo "$prefix"
