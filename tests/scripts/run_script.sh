#!/bin/sh
# Runs one script on the headless driver with a fresh store and no help page
# installed; the driver's exit status (the script's expect lines) decides.
# Usage: run_script.sh DRIVER SCRIPT
set -eu
driver=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
exec_status=0
"$driver" --store "$dir/store" --data "$dir/no-help" "$script" || exec_status=$?
exit "$exec_status"
