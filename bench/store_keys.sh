#!/usr/bin/env bash
# The save tool and the snapshot against a save of many keys: how long `store export`, `store
# import` of that export and a headless snapshot take, for each key count given (default 80000
# and 1000000). Each should grow with the count, not with its square. Needs sqlite3 to fill the save.
# Usage: bench/store_keys.sh PODSTORM [KEYS...]
set -euo pipefail
podstorm=$1
shift
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(80000 1000000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=$work/config
seconds() { /usr/bin/time -f %e -o "$work/time" "$@" >/dev/null && cat "$work/time"; }
echo "| keys | store export | store import | headless snapshot |"
echo "|---|---|---|---|"
for n in "${counts[@]}"; do
  save=$work/$n.sqlite
  "$podstorm" --save "$save" store set crystals 1 >/dev/null
  sqlite3 "$save" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $n)
                   INSERT INTO kv SELECT 'key' || i, i % 2, i % 2 FROM n;"
  export_s=$(seconds "$podstorm" --save "$save" store export "$work/$n.json")
  import_s=$(seconds "$podstorm" --save "$work/$n-imported.sqlite" store import "$work/$n.json")
  snapshot_s=$(seconds "$podstorm" --headless --save "$save" --start menu --frames 1 --dump "$work/$n-snapshot.json")
  echo "| $n | $export_s s | $import_s s | $snapshot_s s |"
done
