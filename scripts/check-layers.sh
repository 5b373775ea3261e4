#!/usr/bin/env bash
# Fails when a source includes against the direction of the game's folders.
#
# The allowed graph is the one the top-level CMakeLists.txt writes down: every game folder is a
# library declared as `tb_game_library(<folder> LINKS <targets...>)`, and a folder may include
# itself and whatever its links reach, directly or through other links. The engine (platform/)
# includes only itself; app/ is on top and may include anything. Game folders also never include
# the headers of the libraries behind the engine (SDL, GL, Bullet, SQLite, curl, pugixml).
#
# Usage: scripts/check-layers.sh [repository root]
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# One line "folder target target ..." per tb_game_library call; comments and line breaks allowed.
declare -A links=()
while IFS= read -r decl; do
  # shellcheck disable=SC2086  # the words are the folder and its link targets
  set -- $decl
  [ $# -ge 1 ] || continue
  folder=$1
  shift
  deps=""
  for t in "$@"; do deps+=" ${t#tb_}"; done
  links[$folder]="$deps"
done < <(sed 's/#.*//' CMakeLists.txt | tr '\n' ' ' | grep -oE 'tb_game_library\([^)]*\)' |
  sed -E 's/tb_game_library\(//; s/\)//; s/(^| )LINKS( |$)/ /')

# Everything a folder may include: itself and the closure of its links.
reach() {
  local start=$1 seen=" $1 " todo=("$1") f d
  while [ ${#todo[@]} -gt 0 ]; do
    f=${todo[0]}
    todo=("${todo[@]:1}")
    for d in ${links[$f]:-}; do
      case "$seen" in *" $d "*) ;; *) seen+="$d " todo+=("$d") ;; esac
    done
  done
  echo "$seen"
}

bad=0
report() {
  echo "$1" >&2
  bad=$((bad + 1))
}

folders=()
for dir in src/*/; do
  f=$(basename "$dir")
  folders+=("$f")
  case "$f" in
    platform | app) ;;
    *) [ -n "${links[$f]+set}" ] || report "src/$f/ has no tb_game_library($f LINKS ...) in CMakeLists.txt" ;;
  esac
done
for f in "${!links[@]}"; do
  [ -d "src/$f" ] || report "CMakeLists.txt declares tb_game_library($f) but there is no src/$f/"
done

third_party='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL[^>"]*|GL/[^>"]*|GLES[^>"]*|EGL/[^>"]*|epoxy/[^>"]*|bullet/[^>"]*|btBulletDynamicsCommon\.h|btBulletCollisionCommon\.h|BulletCollision/[^>"]*|BulletDynamics/[^>"]*|LinearMath/[^>"]*|sqlite3\.h|curl/[^>"]*|pugixml\.hpp|pugiconfig\.hpp)[>"]'
checked=0
for f in "${folders[@]}"; do
  [ "$f" = app ] && continue
  if [ "$f" = platform ]; then allowed=" platform "; else allowed=$(reach "$f"); fi
  while IFS=: read -r file line text; do
    [ -n "$file" ] || continue
    target=$(echo "$text" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/')
    case "$target" in
      ../* | */../*)
        report "$file:$line: includes \"$target\" by a relative path; name the folder instead"
        continue ;;
    esac
    top=${target%%/*}
    [ "$top" != "$target" ] || continue  # a header beside the file or a system header
    [ -d "src/$top" ] || continue         # not one of ours
    checked=$((checked + 1))
    case "$allowed" in
      *" $top "*) ;;
      *) report "$file:$line: src/$f/ may not include \"$target\" (src/$f/ reaches:$allowed)" ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "src/$f" --include='*.h' --include='*.cpp' || true)
  if [ "$f" != platform ]; then
    while IFS= read -r hit; do
      [ -n "$hit" ] && report "$hit: game code includes a header of a library behind the engine"
    done < <(grep -rnE "$third_party" "src/$f" --include='*.h' --include='*.cpp' || true)
  fi
done

if [ "$bad" -gt 0 ]; then
  echo "layers: $bad problem(s); the allowed links are the tb_game_library lines of CMakeLists.txt" >&2
  exit 1
fi
echo "layers: $checked includes of our folders checked, none against the direction"
