#!/bin/sh
# Installs the build tree into a fresh prefix and checks what a desktop and
# a software centre read there: the desktop entry, the metainfo (and that
# the two agree), the man pages, the notices; then plays a script with the
# installed headless program and asks the installed word-filter tool.
# Usage: installed_tree_test.sh BUILD_DIR APP_ID VERSION
set -eu
build=$1
app_id=$2
version=$3
for tool in desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps test" >&2; exit 1; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
prefix=$dir/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
failed=0
fail() { echo "FAILED: $*" >&2; failed=1; }

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry $desktop"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
# The tree as a whole: the metainfo's launchable is the installed entry.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree $prefix"
for size in 16 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x$size/apps/tessaloom.png" ] || fail "no ${size}x$size icon"
done

# Each page formats without a warning (but the long prefix's) and names its program.
for page in tessaloom tessaloom-headless tessaloom-wordfilter tessaloom-soak; do
    file=$prefix/share/man/man6/$page.6.gz
    [ -f "$file" ] || { fail "no man page $file"; continue; }
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$dir/page" 2>"$dir/warnings" || fail "man -l $file"
    # The one warning allowed: a long install prefix makes the data folder's
    # path a word longer than the line, which troff cannot adjust.
    grep -v ': cannot adjust line$' "$dir/warnings" >"$dir/other-warnings" || true
    [ -s "$dir/other-warnings" ] && { cat "$dir/other-warnings" >&2; fail "man warns about $page"; }
    grep -q "^ *$page - " "$dir/page" || fail "$page(6) has no NAME line for $page"
    # Every option the program's usage names is described on its page.
    program=$prefix/bin/$page
    [ -x "$program" ] || continue
    for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -q -- "^ *$option" "$dir/page" || fail "$page(6) does not describe $option"
    done
    "$program" --version | grep -qx "$page $version" || fail "$page --version says $("$program" --version)"
done

# The replay format's page, among the file formats.
file=$prefix/share/man/man5/tessaloom-replay.5.gz
if [ -f "$file" ]; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$dir/page" 2>"$dir/warnings" || fail "man -l $file"
    [ -s "$dir/warnings" ] && { cat "$dir/warnings" >&2; fail "man warns about tessaloom-replay"; }
    grep -q "^ *tessaloom-replay - " "$dir/page" || fail "tessaloom-replay(5) has no NAME line"
else
    fail "no man page $file"
fi

for notice in LICENSE copyright SCOWL-COPYRIGHT fonts-wine.copyright fonts-dejavu-core.copyright LGPL-2.1; do
    [ -s "$prefix/share/doc/tessaloom/$notice" ] || fail "no notice share/doc/tessaloom/$notice"
done

# The installed driver plays a game: a new game, its first round, a screen.
cat >"$dir/game.script" <<'SCRIPT'
menu 201
expect box Do you want to start a new game?
answer yes
tap 12 12
wait 1000
shot screen.png
SCRIPT
(cd "$dir" && "$prefix/bin/tessaloom-headless" --store "$dir/store" game.script) || fail "installed tessaloom-headless"
[ -s "$dir/screen.png" ] || fail "installed tessaloom-headless wrote no screen"

# The installed help page opens in the installed program's own viewer: at
# the first start, and again on F1 once closed.
help=$prefix/share/tessaloom/tessloom.htm
grep -qF 'name="viewport"' "$help" || fail "the help page $help has no viewport line"
printf 'close help\nkey 112\nkey 27\n' >"$dir/help.script"
[ "$("$prefix/bin/tessaloom-headless" --store "$dir/help-store" --data "$prefix/share/tessaloom" "$dir/help.script")" = \
  "$(printf 'help %s#overview\nhelp %s#Main_Contents' "$help" "$help")" ] || fail "the installed help page does not open"

# The installed word-filter tool asks the installed filter.
filter=$prefix/share/tessaloom/word_filter.bin
[ -s "$filter" ] || fail "no word filter $filter"
"$prefix/bin/tessaloom-wordfilter" --help | grep -qF "(now: $filter)" || fail "tessaloom-wordfilter does not take $filter"
[ "$("$prefix/bin/tessaloom-wordfilter" lookup cat)" = yes ] || fail "installed tessaloom-wordfilter lookup cat"
exit $failed
