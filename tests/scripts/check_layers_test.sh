#!/usr/bin/env bash
# The layer check passes a tree that keeps the direction and fails on each way of breaking it,
# naming the file. Usage: check_layers_test.sh <repository root>
set -uo pipefail
repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A small tree of its own: three game folders in a row above the engine.
fresh() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/src"/{platform,level,bike,frontend,app}
  cat > "$work/tree/CMakeLists.txt" <<'CMAKE'
tb_game_library(level LINKS tb_platform)   # the bottom
tb_game_library(bike
  LINKS tb_level)
tb_game_library(frontend LINKS tb_bike)
CMAKE
  echo '#include <vector>' > "$work/tree/src/platform/Engine.h"
  printf '#include "platform/Engine.h"\n' > "$work/tree/src/level/State.h"
  printf '#include "level/State.h"\n#include "platform/Engine.h"\n' > "$work/tree/src/bike/Bike.cpp"
  printf '#include "bike/Bike.h"\n#include "level/State.h"\n' > "$work/tree/src/frontend/Page.cpp"
  printf '#include "frontend/Page.h"\n#include <SDL2/SDL.h>\n' > "$work/tree/src/app/Main.cpp"
}

fails=0
expect() {  # expect <pass|fail> <text the output must hold> <description>
  local want=$1 text=$2 what=$3 out rc
  out=$("$repo/scripts/check-layers.sh" "$work/tree" 2>&1)
  rc=$?
  if { [ "$want" = pass ] && [ $rc -ne 0 ]; } || { [ "$want" = fail ] && [ $rc -eq 0 ]; } ||
    ! grep -qF -- "$text" <<<"$out"; then
    echo "FAILED: $what (exit $rc)"
    echo "$out"
    fails=$((fails + 1))
  fi
}

fresh
expect pass "none against the direction" "a tree that keeps the direction"

cases=(
  'src/level/State.h|#include "bike/Bike.h"|src/level/State.h:2|an include one folder up'
  'src/bike/Bike.cpp|#include "frontend/Page.h"|src/bike/Bike.cpp:3|an include two folders up'
  'src/platform/Engine.h|#include "level/State.h"|src/platform/Engine.h:2|the engine including the game'
  'src/bike/Bike.cpp|#include "../frontend/Page.h"|relative path|a relative path around the check'
  'src/bike/Bike.cpp|#include <SDL2/SDL.h>|library behind the engine|SDL in game code'
  'src/level/State.h|#include <btBulletDynamicsCommon.h>|library behind the engine|Bullet in game code'
  'src/frontend/Page.cpp|#include <sqlite3.h>|library behind the engine|SQLite in game code'
  'src/frontend/Page.cpp|#include <curl/curl.h>|library behind the engine|curl in game code'
  'src/level/State.h|#include <pugixml.hpp>|library behind the engine|pugixml in game code'
  'src/bike/Bike.cpp|#include <GLES3/gl3.h>|library behind the engine|GL in game code'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line text what <<<"$c"
  fresh
  echo "$line" >> "$work/tree/$file"
  expect fail "$text" "$what"
done

fresh
mkdir -p "$work/tree/src/rewards" && touch "$work/tree/src/rewards/Gift.cpp"
expect fail "src/rewards/ has no tb_game_library" "a game folder without a library"

fresh
rm -rf "$work/tree/src/bike"
expect fail "there is no src/bike/" "a library without its folder"

[ $fails -eq 0 ] && echo "layer check: all cases as expected"
exit $fails
