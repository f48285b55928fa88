#!/usr/bin/env bash
# Checks that includes between the source folders run one way: core -> services -> wubicode
# -> shell -> features, and that no feature includes another feature's headers. media/ is the
# sound module, built apart (services/mediamodule.h): it uses services' interfaces only.
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A level=([core]=0 [services]=1 [media]=2 [wubicode]=2 [shell]=3
                  [wubi]=4 [articles]=4 [english]=4 [speedtest]=4 [games]=4)
bad=0
for dir in */; do
    dir=${dir%/}
    if [[ -z ${level[$dir]+x} ]]; then
        echo "src/$dir: folder without a layer (add it to scripts/check-layers.sh)"
        bad=1
        continue
    fi
    while IFS=: read -r file _ inc; do
        target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$inc")
        [[ $target == "$dir" ]] && continue
        if [[ -z ${level[$target]+x} ]]; then
            continue
        fi
        if (( level[$target] > level[$dir] )) || (( level[$target] == 4 && level[$dir] == 4 )); then
            echo "$file includes $target/: against the layers"
            bad=1
        fi
    done < <(grep -Hn '#include "[a-z]*/' -r "$dir" || true)
done
if (( bad )); then
    exit 1
fi
echo "layers: every include runs one way"
