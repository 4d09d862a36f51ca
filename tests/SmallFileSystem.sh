#!/usr/bin/env bash
# Runs COMMAND with its arguments and, as its last argument, the folder of a
# real file system of 16 KiB that nothing else uses: a tmpfs mounted in a
# mount namespace of the test's own, which needs no root. Skipped (exit code
# 77) where the kernel allows no such namespace.
#
#   SmallFileSystem.sh COMMAND [ARGUMENT...]
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
if ! unshare --user --map-root-user --mount true 2>/dev/null; then
    echo "no user and mount namespaces here: skipped"
    exit 77
fi
unshare --user --map-root-user --mount bash -c '
    folder=$1; shift
    mount -t tmpfs -o size=16k tmpfs "$folder" && "$@" "$folder"' _ "$folder" "$@"
