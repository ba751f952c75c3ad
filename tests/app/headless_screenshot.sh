#!/usr/bin/env bash
# Runs the game headless for 60 frames in a fresh data folder and checks that it wrote a
# 720x1280 PNG of its first scene.
set -euo pipefail
game="$1"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT

"$game" --headless --frames 60 --screenshot "$folder/out.png" --data-dir "$folder/data"

signature="$(head -c 8 "$folder/out.png" | od -An -tx1 | tr -d ' \n')"
[ "$signature" = "89504e470d0a1a0a" ] || { echo "not a PNG: $signature"; exit 1; }
# The IHDR chunk holds the width and height as big-endian 32-bit numbers at bytes 16 to 23.
size="$(od -An -tu1 -j16 -N8 "$folder/out.png" | tr -s ' ' | sed 's/^ //')"
read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$size"
width=$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 ))
height=$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))
[ "$width" -eq 720 ] && [ "$height" -eq 1280 ] || { echo "wrong size ${width}x${height}"; exit 1; }
[ -f "$folder/data/preferences.db" ] || { echo "no preferences were saved"; exit 1; }
echo "headless screenshot ok"
