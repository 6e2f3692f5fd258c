#!/bin/sh
# The installed programs behave as Unix tools: --help on stdout with 0,
# --version with the project's version, a wrong argument on stderr with 2,
# --opt=VALUE and -- understood. The headless driver without --store leaves
# the player's store alone and removes its own; the word-filter tool finds
# the filter and tells a missing file from a wrong one.
# Usage: programs_test.sh VERSION HEADLESS WORDFILTER [OTHER PROGRAM...]
set -eu
version=$1
headless=$2
wordfilter=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

# run NAME EXPECTED_STATUS PROGRAM ARGS...: stdout in $dir/out, stderr in $dir/err.
run() {
    what=$1 expected=$2
    shift 2
    status=0
    "$@" >"$dir/out" 2>"$dir/err" </dev/null || status=$?
    [ "$status" = "$expected" ] || fail "$what: exit status $status, not $expected"
}

for program in "$headless" "$wordfilter" "$@"; do
    name=$(basename "$program")
    run "$name --help" 0 "$program" --help
    grep -q "^usage: $name" "$dir/out" || fail "$name --help: no usage on stdout"
    [ -s "$dir/err" ] && fail "$name --help: wrote to stderr"
    run "$name --version" 0 "$program" --version
    [ "$(cat "$dir/out")" = "$name $version" ] || fail "$name --version says '$(cat "$dir/out")'"
    run "$name --no-such-option" 2 "$program" --no-such-option
    [ -s "$dir/out" ] && fail "$name --no-such-option: wrote to stdout"
    grep -q "no-such-option" "$dir/err" || fail "$name --no-such-option: stderr does not name it"
done

# The driver: --store=DIR, and -- before a script whose name starts with a dash.
printf 'menu 201\nanswer yes\n' >"$dir/-new.script"
run "headless --store=DIR -- -new.script" 0 sh -c 'cd "$1" && "$2" --store="$1/store" -- -new.script' sh "$dir" "$headless"
[ -s "$dir/store/Quorvale Software/Tessaloom/GameState" ] || fail "--store=DIR: no game stored in DIR"
run "headless --store without a value" 2 "$headless" "$dir/-new.script" --store
run "headless two scripts" 2 "$headless" --store="$dir/store" "$dir/-new.script" "$dir/-new.script"

# Without --store: HOME and XDG_CONFIG_HOME point at a player's store, which
# must stay as it was; the run's own store goes at exit.
home=$dir/home
mkdir -p "$home/.config/Quorvale Software/Tessaloom" "$dir/tmp"
cp "$dir/store/Quorvale Software/Tessaloom/"* "$home/.config/Quorvale Software/Tessaloom/"
touch -d '2001-02-03 04:05:06' "$home/.config/Quorvale Software/Tessaloom/"*
before=$(cd "$home" && find . -exec ls -ld --time-style=full-iso {} + | sort && find . -type f -exec cat {} + | cksum)
printf 'menu 201\nanswer yes\ntap 100 100\ntap 12 12\nwait 1000\nmenu 202\ndone\nquit\n' >"$dir/play.script"
for config in "$home/.config" ""; do
    run "headless without --store (XDG_CONFIG_HOME='$config')" 0 \
        env HOME="$home" XDG_CONFIG_HOME="$config" TMPDIR="$dir/tmp" "$headless" --data="$dir/no-help" "$dir/play.script"
done
after=$(cd "$home" && find . -exec ls -ld --time-style=full-iso {} + | sort && find . -type f -exec cat {} + | cksum)
[ "$before" = "$after" ] || fail "headless without --store changed the player's store"
[ -z "$(ls -A "$dir/tmp")" ] || fail "headless without --store left $(ls -A "$dir/tmp") in TMPDIR"

# A daily date that is not a day of the calendar is a wrong argument, said
# before any window opens.
run "headless --daily=2027-02-30" 2 "$headless" --daily=2027-02-30 "$dir/play.script"
grep -q -- "--daily" "$dir/err" || fail "headless --daily=2027-02-30: $(cat "$dir/err")"
for program in "$@"; do
    [ "$(basename "$program")" = tessaloom ] || continue
    run "tessaloom --daily=2027-02-30" 2 env SDL_VIDEODRIVER=none "$program" --daily=2027-02-30
    grep -q -- "--daily" "$dir/err" || fail "tessaloom --daily=2027-02-30: $(cat "$dir/err")"
done

# The word-filter tool.
run "wordfilter lookup" 0 "$wordfilter" lookup cat
[ "$(cat "$dir/out")" = yes ] || fail "wordfilter lookup cat: '$(cat "$dir/out")' with the default filter"
run "wordfilter lookup missing" 1 "$wordfilter" lookup cat "$dir/none.bin"
grep -q "no word filter at $dir/none.bin" "$dir/err" || fail "wordfilter, missing filter: $(cat "$dir/err")"
printf 'not a filter' >"$dir/wrong.bin"
run "wordfilter lookup wrong" 1 "$wordfilter" lookup cat "$dir/wrong.bin"
grep -q "$dir/wrong.bin is not a word filter" "$dir/err" || fail "wordfilter, wrong filter: $(cat "$dir/err")"
run "wordfilter --bits=N" 0 "$wordfilter" hash cat --bits=1000
[ "$(wc -l <"$dir/out")" = 4 ] || fail "wordfilter hash --bits=1000: $(cat "$dir/out")"
exit $failed
