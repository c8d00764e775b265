#!/bin/sh
# links_without_beyond.sh PROGRAM BASE PATTERN
# Fails when PROGRAM needs a library whose name matches the extended regular
# expression PATTERN, except one that the library BASE (which PROGRAM links)
# brings in by itself. PROGRAM's own needs (its NEEDED entries) must match
# none, so that only what BASE drags along is let through; a library found
# through anything else still fails the check. Fails, too, when ldd or
# readelf cannot read either file.
program=$1
base=$2
pattern=$3
own=$(readelf -d "$program") || exit 1
ldd "$program" > /dev/null && ldd "$base" > /dev/null || exit 1
status=0
if echo "$own" | grep NEEDED | grep -E "$pattern"; then
  echo "$program needs these itself"
  status=1
fi
from_base=$(ldd "$base" | awk '{ print $1 }')
if ldd "$program" | awk '{ print $1 }' | grep -vxF "$from_base" | grep -E "$pattern"; then
  echo "$program needs these beyond what $base needs"
  status=1
fi
exit $status
