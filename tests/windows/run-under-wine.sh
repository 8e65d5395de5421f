#!/usr/bin/env bash
# Runs a Windows test executable under Wine for CTest. QtTest's report does
# not reach the console there, so it goes to a file that is printed after.
set -uo pipefail
wine=${TVC_WINE:-/usr/lib/wine/wine64}
exe=$1; shift
report=$(mktemp --suffix=.txt)
"$wine" "$exe" "$@" -o "$report,txt"
status=$?
cat "$report" 2>/dev/null
rm -f "$report"
exit $status
