#!/usr/bin/env bash
# Runs the filling program on a real file system of 16 KiB that nothing else
# uses: a tmpfs mounted in a mount namespace of the test's own, which needs
# no root. Skipped (exit code 77) where the kernel allows no such namespace.
set -euo pipefail
fill=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
if ! unshare --user --map-root-user --mount true 2>/dev/null; then
    echo "no user and mount namespaces here: skipped"
    exit 77
fi
unshare --user --map-root-user --mount bash -c '
    mount -t tmpfs -o size=16k tmpfs "$1" && "$2" "$1/record.csv"' _ "$folder" "$fill"
