#!/usr/bin/env bash
# Broken art in --assets: the battle keeps running, the file is logged by name and its pictures are
# placeholders.
#   broken_assets.sh <podstorm> <default pack folder> <folder>
set -uo pipefail
podstorm=$1 pack=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
printf 'frames 30\ntap 700 400\nseconds 10\n' >battle.script

# A PNG header of the given size and nothing else: it is refused before any decoding.
png_header() {
    python3 -c "import struct, sys, zlib
ihdr = b'IHDR' + struct.pack('>IIBBBBB', $1, $2, 8, 6, 0, 0, 0)
sys.stdout.buffer.write(b'\x89PNG\r\n\x1a\n' + struct.pack('>I', 13) + ihdr + struct.pack('>I', zlib.crc32(ihdr)))"
}

# case  file  how it is broken  what the log must say
run_case() {
    local name=$1 expected=$2
    # A picture that hangs the decoder must not hang the run: a minute is far beyond a run's time.
    timeout 60 "$podstorm" --headless --start battle --script battle.script --assets "$name" --save :memory: \
        --dump "$name.json" --screenshot "$name.png" >"$name.out" 2>&1
    local code=$?
    if [[ $code != 0 ]]; then
        fail "$name: exit code $code: $(tail -c 400 "$name.out")"
    elif grep -q '^libpng' "$name.out"; then
        fail "$name: libpng wrote to stderr without the file's name: $(grep -m1 '^libpng' "$name.out")"
    elif ! grep -qF -- "$expected" "$name.json"; then
        fail "$name: the log does not say \"$expected\": $(grep -o '"resources: [^"]*"' "$name.json" | head -3)"
    fi
}

mkdir source_size && sed '0,/<string>{80,64}<\/string>/s//<string>{1e19,1e19}<\/string>/;' \
    "$pack/pods.plist" >source_size/pods.plist
# Only the sourceSize of the first frame: its frame rectangle is given before it.
grep -q '{1e19,1e19}' source_size/pods.plist || fail "source_size: the sheet was not changed"
run_case source_size "cannot load sprite sheet 'pods.plist': frame 'pod1_idle_1.png': its source size is beyond"

# The sheet's own size, whatever the pack's packing made it.
mkdir metadata_size && perl -0pe 's/(<key>size<\/key>\s*<string>)\{\d+,\d+\}/$1\{1e19,6\}/' \
    "$pack/pods.plist" >metadata_size/pods.plist
grep -q '{1e19,6}' metadata_size/pods.plist || fail "metadata_size: the sheet was not changed"
run_case metadata_size "cannot load sprite sheet 'pods.plist': 'metadata/size' is beyond the largest image"

mkdir vast_image && png_header 16384 16384 >vast_image/pods.png
run_case vast_image "broken image 'pods.png': PNG size 16384x16384 is beyond the 4096x4096 limit"

# A text chunk after the header claiming 0x7ffffff0 bytes: refused by its chunk walk, drawn as the
# placeholder, the run goes on.
mkdir lying_chunk && python3 -c "import struct, sys
data = open('$pack/zone1_background.png', 'rb').read()
sys.stdout.buffer.write(data[:33] + struct.pack('>I', 0x7ffffff0) + b'tEXt' + b'Comment\x00hello')" \
    >lying_chunk/zone1_background.png
run_case lying_chunk "broken image 'zone1_background.png': PNG chunk 'tEXt' at byte 33 claims 2147483632 bytes"

# A text chunk with a bad check value: libpng warns and decodes; the warning names the file.
mkdir warned && python3 -c "import struct, sys
data = open('$pack/zone1_background.png', 'rb').read()
text = b'Comment\x00hello'
sys.stdout.buffer.write(data[:33] + struct.pack('>I', len(text)) + b'tEXt' + text + b'\0\0\0\0' + data[33:])" \
    >warned/zone1_background.png
run_case warned "texture 'zone1_background.png': libpng warning: tEXt: CRC error"

# A broken title font in the player's folder: its text is drawn with the default pack's copy
# instead of being left blank.
mkdir broken_font && printf 'not a font' >broken_font/ka1.ttf
run_case broken_font "; drawn with 'ka1.ttf' instead"

exit $((failures > 0))
