# Fetching and building libraries from Debian's source packages, shared by the scripts
# that build the game's libraries for another platform (tools/build-windows-deps.sh,
# tools/build-web-deps.sh). Sourced, not run. The sourcing script sets:
#   deps_name   how its messages begin ("Windows dependencies")
#   cache       the folder it keeps its lists and prefixes in
# and, before building, work (the build folder), stage (the prefix being built) and log.

# The source package lists are the scripts' own, kept in the cache and refreshed on every
# run, so that the versions resolved are the ones the mirror serves today; the system's
# apt configuration stays as it is.
apt_dir="$cache/apt-sources"
apt_options=(-o Dir::Etc::sourcelist="$apt_dir/sources.list" -o Dir::Etc::sourceparts="$apt_dir/parts"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")

refresh_source_lists() {
  local codename archive=http://deb.debian.org signed=/usr/share/keyrings/debian-archive-keyring.gpg
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
  # Debian 13 (trixie) too, for OpenAL Soft's archive, which the Windows build takes: the
  # mirror serves no complete source package of Debian 12's version.
  printf 'deb-src [signed-by=%s] %s main\n' \
    "$signed" "$archive/debian $codename" "$signed" "$archive/debian $codename-updates" \
    "$signed" "$archive/debian-security $codename-security" "$signed" "$archive/debian trixie" \
    >"$apt_dir/sources.list"
  if apt-get "${apt_options[@]}" update -q >"$apt_dir/update.log" 2>&1; then return; fi
  if ! apt-cache "${apt_options[@]}" showsrc --only-source glfw3 2>/dev/null | grep -q '^Version:'
  then
    echo "$deps_name: the source package lists cannot be fetched:" >&2
    tail -n 20 "$apt_dir/update.log" >&2
    exit 1
  fi
  echo "$deps_name: the source package lists were not refreshed; using the last ones" >&2
}

# Refreshes the lists; runs from other worktrees share them, one refreshes at a time.
refresh_source_lists_locked() {
  mkdir -p "$cache"
  (
    flock 8
    refresh_source_lists
  ) 8>"$apt_dir.lock"
}

# Prints the version of a source package that will be fetched: the pinned one while the
# lists serve it, else the newest they serve.
resolve_version() {
  local package=$1 pinned=$2 served newest="" version
  served=$(apt-cache "${apt_options[@]}" showsrc --only-source "$package" 2>/dev/null |
    sed -n 's/^Version: //p')
  if [ -z "$served" ]; then
    echo "$deps_name: no source of $package is served" >&2
    exit 1
  fi
  if grep -qxF "$pinned" <<<"$served"; then
    echo "$pinned"
    return
  fi
  for version in $served; do
    if [ -z "$newest" ] || dpkg --compare-versions "$version" gt "$newest"; then newest=$version; fi
  done
  echo "$deps_name: $package $pinned is not served, taking $newest" >&2
  echo "$newest"
}

# Runs one step in a subshell that stops at its first failing command, with its output
# in the log; on failure shows the log's end.
step() {
  local name=$1 started=$SECONDS status=0
  shift
  set +e
  (
    set -e
    "$@"
  ) >>"$log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    echo "$deps_name: $name failed; the end of its output:" >&2
    tail -n 60 "$log" >&2
    exit 1
  fi
  echo "$deps_name: $name done in $((SECONDS - started)) s" >&2
}

# Fetches and unpacks the given source packages (name=version) into the build folder.
fetch_source_packages() {
  cd "$work"
  local entry
  for entry in "$@"; do apt-get "${apt_options[@]}" source -q "$entry"; done
}

# Keeps the licence files of a source package built here: Debian's copyright file, which
# covers all of it, and the upstream texts at its top, or the ones named.
keep_source_licenses() {
  local name=$1 source=$2 target="$stage/share/licenses/$1"
  shift 2
  mkdir -p "$target"
  cp "$source/debian/copyright" "$target/copyright"
  if [ $# -eq 0 ]; then
    find "$source" -maxdepth 1 -type f \( -iname 'licen[cs]e*' -o -iname 'copying*' \) \
      -exec cp {} "$target/" \;
  else
    (cd "$source" && cp "$@" "$target/")
  fi
}

# Keeps the copyright file of the installed Debian package that holds the given file:
# runtimes and header-only libraries come built or copied from there.
keep_package_copyright() {
  local name=$1 file package
  file=$(realpath "$2")
  package=$(dpkg -S "$file" | head -n 1 | cut -d: -f1)
  mkdir -p "$stage/share/licenses/$name"
  cp -L "/usr/share/doc/$package/copyright" "$stage/share/licenses/$name/copyright"
}

# The prefix's files name the staging path; moves it to the final one and points them
# there, and records what it holds, which marks it complete.
finish_prefix() {
  local prefix=$1
  shift
  grep -rlIF "$stage" "$stage" | xargs -r sed -i "s|$stage|$prefix|g"
  rm -rf "$prefix"
  mv "$stage" "$prefix"
  printf '%s\n' "$@" >"$prefix/.complete"
}
