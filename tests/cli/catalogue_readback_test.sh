#!/usr/bin/env bash
# Reads the catalogue of a mixed collection back as its users do, with
# Python's csv and json modules: the CSV (with its byte-order mark) and the
# JSON Lines of the same run hold the same files and values, every file of
# the collection once, each audio file with its format and duration.
# Usage: catalogue_readback_test.sh QUAVERON_LIST FIXTURE_FOLDER
set -euo pipefail
list=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/music/Disc 1" "$work/out"
cp "$fixtures"/* "$work/music/Disc 1/"
# A file no reader makes sense of, and one that is no audio file at all.
head -c 4096 /dev/urandom > "$work/music/noise.flac"
echo "notes" > "$work/music/notes.txt"

"$list" -q -r -a --fields all --bom -o "$work/out" "$work/music"
"$list" -q -r -a --fields all --format jsonl -o "$work/out" "$work/music"

python3 - "$work" <<'PY'
import csv, json, os, sys
work = sys.argv[1]
with open(os.path.join(work, "out", "mp3-catalogue.csv"), encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f))
with open(os.path.join(work, "out", "mp3-catalogue.jsonl"), encoding="utf-8") as f:
    objects = [json.loads(line) for line in f]

header, rows = rows[0], rows[1:]
keys = ["folder", "file", "title", "artist", "album", "albumartist", "year", "track", "disc", "genre",
        "composer", "comment", "duration", "bitrate", "bitrate_mode", "samplerate", "channels", "format",
        "size", "mtime", "cover", "tag"]
assert header[:3] == ["Folder", "File Name", "Title"] and len(header) == len(keys), header
assert len(rows) == len(objects), (len(rows), len(objects))

audio = (".mp3", ".flac", ".ogg", ".oga", ".opus", ".spx", ".m4a", ".m4b", ".wma", ".wav", ".aif",
         ".aiff", ".ape", ".wv", ".mpc")
expected = sorted(os.path.join(d, n) for d, _, names in os.walk(os.path.join(work, "music"))
                  for n in names if n.lower().endswith(audio) and os.path.getsize(os.path.join(d, n)) >= 128)
listed = sorted(os.path.join(work, "music", o["folder"], o["file"]).replace("/./", "/") for o in objects)
assert listed == expected, (listed, expected)

for row, obj in zip(rows, objects):
    assert list(obj.keys()) == keys, obj.keys()
    for key, value in zip(keys, row):
        # The two formats say the same: an empty CSV value is null; a number is the CSV's digits.
        got = obj[key]
        if value == "":
            assert got is None, (key, value, got)
        elif isinstance(got, (int, float)):
            assert float(value.lstrip("'")) == got, (key, value, got)
        else:
            assert value.lstrip("'") == got.lstrip("'") or value == "'" + got, (key, value, got)
    path = os.path.join(work, "music", obj["folder"], obj["file"])
    assert obj["size"] == os.path.getsize(path), obj
    if obj["file"] == "noise.flac":
        assert obj["tag"] is None and obj["title"] is None, obj
        continue
    assert obj["format"], obj
    if obj["tag"] is not None:
        assert isinstance(obj["duration"], float) and obj["duration"] > 0, obj
        assert isinstance(obj["samplerate"], int) and obj["channels"] in (1, 2), obj
print(f"{len(objects)} files read back alike from CSV and JSON Lines")
PY
