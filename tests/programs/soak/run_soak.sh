#!/bin/sh
# Plays a short soak on every level and holds it to what a good player must
# reach: past the table rounds at Easy, past round 5 at Hard, rounds won at
# Medium, and no invariant broken (exit status 0).
# Usage: run_soak.sh SOAK EVENTS SEED
set -eu
out=$("$1" --level all --events "$2" --seed "$3")
echo "$out"
echo "$out" | awk '
    /^level easy:/   { split($0, a, /highest round /); split(a[2], b, ","); if (b[1] + 0 < 21) bad = bad " easy-round<21" }
    /^level hard:/   { split($0, a, /highest round /); split(a[2], b, ","); if (b[1] + 0 <= 5) bad = bad " hard-round<=5" }
    /^level (easy|medium|hard):/ { n++; if ($0 ~ /rounds won 0,/) bad = bad " no-round-won" }
    END { if (n != 3) bad = bad " levels-missing"; if (bad != "") { print "soak fell short:" bad; exit 1 } }'
