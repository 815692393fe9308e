#!/usr/bin/env bash
# Fails when an #include breaks the layers of docs/ARCHITECTURE.md:
#   game layer (game/ actors/ player/ behaviours/) -> promo/ -> framework/ -> platform/ -> runtime/ -> host/
# runtime/ reaches only host/; platform/ reaches host/ only through platform/winapi/ (save the
# constant headers named in kPlatformHostHeaders); platform/winapi/ uses only host/; only host/ and
# its tests include SDL. Every quoted include names a file from the repository root, so that no
# relative include slips past the rules.
# Usage: scripts/check-layers.sh [source root]    check a tree (default: this repository)
#        scripts/check-layers.sh --self-check     show that an include breaking each rule fails
set -euo pipefail

# Host headers that platform/ may include directly: constants of the machine, no calls.
kPlatformHostHeaders="host/FrameSize.h"

# Sets `layer` to the layer a path from the repository root belongs to; empty outside the layers.
layer_of() {
  layer=
  case $1 in
    host/*) layer=host ;;
    platform/winapi/*) layer=winapi ;;
    platform/*) layer=platform ;;
    runtime/*) layer=runtime ;;
    framework/*) layer=framework ;;
    promo/*) layer=promo ;;
    game/* | actors/* | player/* | behaviours/*) layer=game ;;
    app/*) layer=app ;;
  esac
}

# The layers a layer may include besides its own.
declare -A kBelow=(
  [host]=""
  [winapi]="host"
  [runtime]="host"
  [platform]="winapi runtime"
  [framework]="platform runtime"
  [promo]="framework platform runtime"
  [game]="promo framework platform runtime"
  # The program itself picks and installs the host, so it sees every layer.
  [app]="game promo framework platform winapi runtime host"
)

# Prints one line per include that breaks a rule; its status says whether there was any.
check_tree() {
  local root=$1 layer broken=0 line rest location file directive target from to
  while IFS= read -r line; do
    file=${line%%:*}
    rest=${line#*:}
    location=$file:${rest%%:*}
    directive=${rest#*:}
    if [[ $directive =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"](SDL|SDL2/) ]]; then
      case $file in
        host/* | tests/host/*) ;;
        *) echo "$location: only host/ includes SDL headers"; broken=1 ;;
      esac
      continue
    fi
    [[ $directive =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    if [[ ! -e $root/$target ]]; then
      echo "$location: \"$target\" is not a path from the repository root"
      broken=1
      continue
    fi
    layer_of "$file"
    from=$layer
    layer_of "$target"
    to=$layer
    [[ -z $from || -z $to || $from == "$to" ]] && continue
    [[ " ${kBelow[$from]} " == *" $to "* ]] && continue
    [[ $from == platform && " $kPlatformHostHeaders " == *" $target "* ]] && continue
    echo "$location: $from/ may not include $target ($to/)"
    broken=1
  done < <(cd "$root" && grep -rnE --include='*.h' --include='*.cpp' --include='*.c' \
             --exclude-dir='build*' --exclude-dir=.git '^[[:space:]]*#[[:space:]]*include' . | sed 's|^\./||')
  return $broken
}

# A small tree that keeps every rule, then one breaking include per rule: each must fail.
self_check() {
  local tree failed=0
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' RETURN
  mkdir -p "$tree"/{host/sdl,tests/host,platform/winapi,runtime,framework,promo,game,app,tools}
  touch "$tree"/host/{Host.h,FrameSize.h} "$tree"/platform/winapi/Window.h "$tree"/platform/Graphics.h \
    "$tree"/runtime/Object.h "$tree"/framework/KSLib.h "$tree"/promo/Promvex.h "$tree"/game/cGame.h
  printf '#include <SDL.h>\n#include "host/Host.h"\n' >"$tree"/host/sdl/SdlHost.cpp
  printf '#include <SDL.h>\n' >"$tree"/tests/host/SdlHostTest.cpp
  printf '#include "host/Host.h"\n' >"$tree"/platform/winapi/Window.cpp
  printf '#include "host/Host.h"\n' >"$tree"/runtime/Object.cpp
  printf '#include "platform/winapi/Window.h"\n#include "runtime/Object.h"\n#include "host/FrameSize.h"\n' \
    >"$tree"/platform/Graphics.cpp
  printf '#include "platform/Graphics.h"\n#include "runtime/Object.h"\n' >"$tree"/framework/KSLib.cpp
  printf '#include "framework/KSLib.h"\n' >"$tree"/promo/Promvex.cpp
  printf '#include "promo/Promvex.h"\n#include "framework/KSLib.h"\n' >"$tree"/game/cGame.cpp
  printf '#include "game/cGame.h"\n#include "host/Host.h"\n' >"$tree"/app/main.cpp
  if ! check_tree "$tree" >/dev/null; then
    echo "self-check: a tree that keeps every rule fails:"
    check_tree "$tree" || true
    return 1
  fi
  local cases=(
    'runtime/Bad.cpp|#include "platform/Graphics.h"'
    'platform/Bad.cpp|#include "host/Host.h"'
    'platform/winapi/Bad.cpp|#include "runtime/Object.h"'
    'framework/Bad.cpp|#include "platform/winapi/Window.h"'
    'framework/Bad.cpp|#include "game/cGame.h"'
    'promo/Bad.cpp|#include "game/cGame.h"'
    'game/Bad.cpp|#include "host/Host.h"'
    'tools/Bad.cpp|#include <SDL.h>'
    'platform/Bad.cpp|  #  include <SDL2/SDL_events.h>'
    'platform/Bad.cpp|#include "Graphics.h"'
  )
  local entry file
  for entry in "${cases[@]}"; do
    file=${entry%%|*}
    printf '%s\n' "${entry#*|}" >"$tree/$file"
    if check_tree "$tree" >/dev/null; then
      echo "self-check: not caught: $file: ${entry#*|}"
      failed=1
    fi
    rm "$tree/$file"
  done
  ((failed == 0)) && echo "self-check: every rule catches a breaking include"
  return $failed
}

if [[ ${1:-} == --self-check ]]; then
  self_check
else
  root=${1:-"$(dirname "$0")/.."}
  check_tree "$root" || { echo "layer rules broken: see docs/ARCHITECTURE.md (Layers)"; exit 1; }
fi
