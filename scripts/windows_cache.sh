# Shared by the scripts that build a library for Windows once into the cache
# (build-qt-windows.sh, build-mesa-windows.sh). Source it.

# Prints PREFIX and ends the script when the cache there is complete; with
# --cached as OPTION ends it with status 1 when it is not. Otherwise takes LOCK (one
# build at a time; a second caller waits, then finds the first one's cache).
#   use_cache_or_lock PREFIX LOCK OPTION
use_cache_or_lock() {
  local prefix="$1" lock="$2" option="${3:-}"
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  [ "$option" = --cached ] && exit 1
  mkdir -p "$(dirname "$lock")"
  exec 9>"$lock"
  flock 9
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
}

# Debian's source of PACKAGE at VERSION, or at the archive's latest revision of the
# same upstream version when the archive has moved on, fetched into WORK through a
# private source list and package lists so that the system's own apt configuration
# stays untouched. Prints the unpacked source's folder.
#   fetch_debian_source WORK PACKAGE VERSION
fetch_debian_source() {
  local work="$1" package="$2" version="$3" mirror suite revision
  mkdir -p "$work/lists/partial" "$work/archives/partial"
  mirror="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)"
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  echo "deb-src ${mirror:-http://deb.debian.org/debian} $suite main" > "$work/sources.list"
  local apt_options=(-o Dir::Etc::sourcelist="$work/sources.list" -o Dir::Etc::sourceparts=-
                     -o Dir::State::Lists="$work/lists" -o Dir::Cache::archives="$work/archives")
  apt-get "${apt_options[@]}" update -qq >&2
  local revisions
  revisions="$(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p')"
  if grep -qx -F "$version" <<< "$revisions"; then
    revision="$version"
  else
    revision="$(grep -F "${version%-*}-" <<< "$revisions" | sort -V | tail -1 || true)"
  fi
  [ -n "$revision" ] || { echo "Debian's archive has no source of $package ${version%-*}" >&2; return 1; }
  rm -rf "$work/$package"-*
  (cd "$work" && apt-get "${apt_options[@]}" source -qq "$package=$revision" >&2)
  find "$work" -maxdepth 1 -type d -name "$package-*" | head -1
}
