#!/usr/bin/env bash
# The asset pack as the page downloads it: the same files under the same names, smaller.
#   scripts/web-pack.sh SOURCE DEST
# - A picture becomes a 256-colour palette PNG (pngquant, no dithering) when that stays within
#   pngquant's quality 85 of 100 (an error too small to see), else a dithered one within quality
#   65; any other picture stays true colour, losslessly recompressed (optipng). Either way it is a
#   PNG of the same size in pixels.
# - A sound becomes Ogg Vorbis (quality 4; a music loop mono, quality 1 at 22.05 kHz) under its WAV
#   name, when that is smaller: the mixer tells the formats apart by their first bytes, so the
#   names the game asks for stay as they are.
# - A font keeps only the characters the game can show (Latin-1, dashes, quotes, ellipsis,
#   arrows): the glyphs, their metrics and kerning stay as they are (fontTools' subsetter).
# - Everything else (atlases, particles, the manifest) is copied.
# A file is redone only when its source is newer. Needs pngquant, optipng, vorbis-tools and
# python3-fonttools.
set -euo pipefail
src=${1:?usage: web-pack.sh SOURCE DEST}
dst=${2:?usage: web-pack.sh SOURCE DEST}
jobs=${PODSTORM_WEB_JOBS:-4}
mkdir -p "$dst"
# Debian's Python has Debian's fontTools; a python3 of its own earlier on the PATH may not.
PODSTORM_FONT_PYTHON=python3
python3 -c 'import fontTools' 2>/dev/null || PODSTORM_FONT_PYTHON=/usr/bin/python3
export PODSTORM_FONT_PYTHON

pack_one() {
  local from=$1 to=$2
  case "$from" in
    *.png)
      # Large sheets of many small sprites with soft glows (the pods, the weapon forms) need
      # dithering to stay within 256 colours; at quality 65 they look the same at the game's
      # scale and cost a quarter of their true-colour bytes.
      if ! pngquant --nofs --quality=85-100 --speed 3 --strip --skip-if-larger --force \
        --output "$to.tmp" -- "$from" 2>/dev/null &&
        ! pngquant --quality=65-100 --speed 3 --strip --skip-if-larger --force \
          --output "$to.tmp" -- "$from" 2>/dev/null; then
        optipng -quiet -o2 -strip all -clobber -out "$to.tmp" "$from"
      fi
      ;;
    *.wav)
      # A music loop (the only sounds over 1 MiB) goes out mono at 22.05 kHz, quality 1: its
      # generated instruments hold under 1 % of their energy above 11 kHz and its two channels
      # differ by about an eighth of its level, and a two-minute loop then costs 0.5 MB on the
      # wire instead of 2.
      if [ "$(stat -c %s "$from")" -gt 1048576 ]; then
        oggenc --quiet -q 1 --resample 22050 --downmix -o "$to.tmp" "$from"
      else
        oggenc --quiet -q 4 -o "$to.tmp" "$from"
      fi
      if [ "$(stat -c %s "$to.tmp")" -ge "$(stat -c %s "$from")" ]; then cp "$from" "$to.tmp"; fi
      ;;
    *.ttf)
      "$PODSTORM_FONT_PYTHON" -m fontTools.subset "$from" --output-file="$to.tmp" \
        --unicodes='U+0020-007E,U+00A0-00FF,U+2010-2027,U+2190-2193' 2>/dev/null
      ;;
    *) cp "$from" "$to.tmp" ;;
  esac
  mv "$to.tmp" "$to"
}
export -f pack_one

# Files gone from the source go from the pack too.
(cd "$dst" && find . -type f ! -name '*.tmp' -print0) | while IFS= read -r -d '' f; do
  [ -e "$src/$f" ] || rm -f "$dst/$f"
done
changed=$(mktemp)
trap 'rm -f "$changed"' EXIT
(cd "$src" && find . -type f ! -name '*.stamp' -print0) | while IFS= read -r -d '' f; do
  if [ ! -e "$dst/$f" ] || [ "$src/$f" -nt "$dst/$f" ]; then
    mkdir -p "$(dirname "$dst/$f")"
    echo "$f" >>"$changed"
    printf '%s\0%s\0' "$src/$f" "$dst/$f"
  fi
done | xargs -0 -r -n 2 -P "$jobs" bash -c 'pack_one "$1" "$2"' _
# The page's build relinks when the pack's manifest is newer: it is, whenever a file changed.
if [ -s "$changed" ] && [ -e "$dst/manifest.json" ]; then touch "$dst/manifest.json"; fi
