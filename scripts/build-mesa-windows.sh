#!/usr/bin/env bash
# Builds Mesa's software OpenGL for 64-bit Windows once, with MinGW-w64, from
# Debian's own source of the host's Mesa, and installs its DLLs into a cache folder
# beside Windows Qt's. Prints that folder. The archive ships its opengl32.dll under
# the name Qt loads a software OpenGL by, opengl32sw.dll, with the DLLs it needs.
# Debian has no LLVM for MinGW, so the rasteriser is softpipe, not llvmpipe.
#   GYRO_QT_CACHE   the cache's parent folder (default ~/.cache/gyro-suite)
#   GYRO_QT_JOBS    parallel build jobs (default: the number of cores)
# With --cached, only says where a complete cache is (status 1 when there is none).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_deps.sh" dpkg-dev xz-utils gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
  binutils-mingw-w64-x86-64 meson ninja-build python3-mako bison flex glslang-tools \
  libz-mingw-w64-dev >&2

cache_parent="${GYRO_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gyro-suite}"
# The cache is named by the upstream version of the host's Mesa: the archive may
# carry a later Debian revision of it than the one installed.
installed_version="$(dpkg-query -W -f='${Version}' libgl1-mesa-dri)"
mesa_version="${installed_version%%-*}"
gcc_version="$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)"
options=(
  -Dbuildtype=release -Dplatforms=windows -Dgallium-drivers=swrast -Dllvm=disabled
  -Dvulkan-drivers= -Dgles1=disabled -Dgles2=disabled -Dshared-glapi=enabled -Dzstd=disabled
  -Dosmesa=false -Dmicrosoft-clc=disabled -Dspirv-to-dxil=false -Dgallium-d3d12-video=disabled
)
cross_file="[binaries]
c = 'x86_64-w64-mingw32-gcc-posix'
cpp = 'x86_64-w64-mingw32-g++-posix'
ar = 'x86_64-w64-mingw32-ar'
strip = 'x86_64-w64-mingw32-strip'
windres = 'x86_64-w64-mingw32-windres'
pkgconfig = 'false'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'"
key="$(echo "$mesa_version $gcc_version ${options[*]} $cross_file" | sha256sum | cut -c1-12)"
prefix="$cache_parent/mesa-mingw-$mesa_version-gcc$gcc_version-$key"
# shellcheck source=windows_cache.sh
source "$root/scripts/windows_cache.sh"
use_cache_or_lock "$prefix" "$cache_parent/.mesa-lock" "${1:-}"

# An interrupted build goes on where it stopped.
work="$cache_parent/work-mesa-$key"
start=$(date +%s)
# meson and its mako templates need Debian's own python3.
export PATH="/usr/bin:$PATH"
if [ ! -f "$work/build/build.ninja" ]; then   # fetched and configured once
  rm -rf "$work/build"
  source_dir="$(fetch_debian_source "$work" mesa "$installed_version")"
  echo "$cross_file" > "$work/cross.txt"
  meson setup "$work/build" "$source_dir" --cross-file "$work/cross.txt" "${options[@]}" >&2
fi
target=src/gallium/targets/libgl-gdi/opengl32.dll
nice -n 19 ninja -C "$work/build" -j "${GYRO_QT_JOBS:-$(nproc)}" "$target" >&2

# opengl32.dll loads the driver from libgallium_wgl.dll, which needs libglapi.dll
# and zlib; all need the compiler's thread library.
rm -rf "$prefix" && mkdir -p "$prefix"
for dll in "$target" src/gallium/targets/wgl/libgallium_wgl.dll src/mapi/shared-glapi/libglapi.dll; do
  x86_64-w64-mingw32-strip -o "$prefix/$(basename "$dll")" "$work/build/$dll"
done
cp /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll /usr/x86_64-w64-mingw32/lib/zlib1.dll "$prefix/"
echo "Mesa for Windows built in $(( ($(date +%s) - start) / 60 )) minutes: $prefix" >&2
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
