#!/usr/bin/env bash
# Runs COMMAND with its arguments and, as its last argument, the folder of a
# real file system of 16 KiB (or SIZE, as tmpfs reads it: 256k) that nothing
# else uses: a tmpfs mounted in a mount namespace of the test's own, which
# needs no root. Skipped (exit code 77) where the kernel allows no such
# namespace.
#
#   SmallFileSystem.sh [--size SIZE] COMMAND [ARGUMENT...]
set -euo pipefail
size=16k
if [ "${1:-}" = --size ]; then
    size=$2
    shift 2
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
if ! unshare --user --map-root-user --mount true 2>/dev/null; then
    echo "no user and mount namespaces here: skipped"
    exit 77
fi
unshare --user --map-root-user --mount bash -c '
    size=$1 folder=$2; shift 2
    mount -t tmpfs -o size="$size" tmpfs "$folder" && "$@" "$folder"' _ "$size" "$folder" "$@"
