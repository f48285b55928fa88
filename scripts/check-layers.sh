#!/usr/bin/env bash
# Checks that includes between the source folders run one way: core -> services and wubicode (side by side) ->
# shell -> features -> app, and that no feature includes another feature's headers. media/ is
# the sound module, built apart (services/mediamodule.h): it uses services' interfaces only.
# The build states the same layers (one library each, CMakeLists.txt); this check names the
# offending line before the linker does.
set -euo pipefail
cd "$(dirname "$0")/../src"

grep -Hn '#include "[a-z]*/' -r . | awk -F: '
BEGIN {
    split("core:0 services:1 media:2 wubicode:1 learner:2 shell:3 wubi:4 articles:4 english:4 speedtest:4 games:4 app:5", pairs, " ")
    for (i in pairs) { split(pairs[i], kv, ":"); level[kv[1]] = kv[2] }
}
{
    file = $1; sub(/^\.\//, "", file)
    if (file !~ /\//) next   # main.cpp sits above every layer
    dir = file; sub(/\/.*/, "", dir)
    target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
    if (!(dir in level)) {
        if (!(dir in told)) { print "src/" dir ": folder without a layer (add it to scripts/check-layers.sh)"; told[dir] = 1 }
        bad = 1; next
    }
    if (target == dir || !(target in level)) next
    # Only a lower layer may be included; media/ sees services only, and nothing sees media/.
    if (level[target] >= level[dir] || (dir == "media" && target != "services") || target == "media") {
        print "src/" file ":" $2 " includes " target "/: against the layers"
        bad = 1
    }
}
END {
    if (bad) exit 1
    print "layers: every include runs one way"
}'
