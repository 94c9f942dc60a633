#!/usr/bin/env bash
# Checks the GLSL sources in data/ with the Khronos reference compiler, glslangValidator,
# as GLSL 3.30: each file compiles, requires no extension, and each program the game
# builds links from its two files. So a shader that only one driver accepts fails here.
# The programs are read from the game's table of its files (base/GameFiles.h), where
# each is declared as ShaderSources k<Name>{"<vertex file>", "<fragment file>"} and
# named in kShaderPrograms, which the GLSL ES test and the missing-file cases read too;
# every declared program must be listed there, and every source file belong to one.
# Usage: reference_compiler.sh [project root]
set -uo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
data="$root/data"

if ! command -v glslangValidator >/dev/null; then
  echo "glslangValidator not found: tools/install-deps.sh installs glslang-tools"
  exit 1
fi

failures=0
fail() {
  echo "FAILED: $1"
  [ -n "${2:-}" ] && printf '%s\n' "$2"
  failures=$((failures + 1))
}

# Compiles or links the given files in data/; prints the compiler's log on failure.
validate() {
  local what=$1 log
  shift
  if log=$(cd "$data" && glslangValidator "$@" 2>&1); then
    echo "ok: $what"
  else
    fail "$what" "$log"
  fi
}

mapfile -t sources < <(cd "$data" && ls -- *.vert *.frag)
[ ${#sources[@]} -gt 0 ] || fail "no shader source in $data"
for source in "${sources[@]}"; do
  # A later version would be checked by its own rules, and a driver offering exactly
  # OpenGL 3.3 lacks every extension beyond it.
  if ! head -n 1 "$data/$source" | tr -d '\r' | grep -qE '^#version 330( core)?[[:space:]]*$'; then
    fail "$source does not start with #version 330"
  fi
  if grep -qE '^[[:space:]]*#[[:space:]]*extension[^:]*:[[:space:]]*require' "$data/$source"; then
    fail "$source requires an extension beyond OpenGL 3.3"
  fi
  validate "compile $source" "$source"
done

# Each program's files by its name, from its declaration; the programs to link, from the
# table of every program the game builds, which the tests for the other platforms read.
header="$root/base/GameFiles.h"
declare -A sourcesOf=()
while read -r name vertex fragment; do
  sourcesOf[$name]="$vertex $fragment"
done < <(grep -ohE 'ShaderSources k[A-Za-z]+\{"[^"]+\.vert", *"[^"]+\.frag"\}' "$header" |
  sed -E 's/ShaderSources (k[A-Za-z]+)\{"([^"]+)", *"([^"]+)"\}/\1 \2 \3/')
[ ${#sourcesOf[@]} -gt 0 ] || fail "no ShaderSources found in base/GameFiles.h"
mapfile -t listed < <(sed -n '/kShaderPrograms = {/,/};/p' "$header" | grep -oE 'k[A-Za-z]+' |
  grep -vx kShaderPrograms)
programs=()
for name in "${listed[@]}"; do
  if [ -n "${sourcesOf[$name]:-}" ]; then
    programs+=("${sourcesOf[$name]}")
  else
    fail "kShaderPrograms names $name, which is no ShaderSources of base/GameFiles.h"
  fi
done
for name in "${!sourcesOf[@]}"; do
  printf '%s\n' "${listed[@]}" | grep -qxF "$name" ||
    fail "$name is missing from kShaderPrograms in base/GameFiles.h"
done
for program in "${programs[@]}"; do
  read -r vertex fragment <<<"$program"
  validate "link $vertex with $fragment" -l "$vertex" "$fragment"
done

for source in "${sources[@]}"; do
  if ! printf '%s\n' "${programs[@]}" | tr ' ' '\n' | grep -qxF "$source"; then
    fail "$source belongs to no program the game builds"
  fi
done

echo "${#sources[@]} sources, ${#programs[@]} programs, $failures failures"
[ "$failures" -eq 0 ]
