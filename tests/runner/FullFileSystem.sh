#!/usr/bin/env bash
# Runs check-run-outputs' "full" checks with a real file system of 16 KiB
# that nothing else uses, as its last argument: a tmpfs mounted in a mount
# namespace of the test's own, which needs no root. Skipped (exit code 77)
# where the kernel allows no such namespace.
#
#   FullFileSystem.sh CHECK_RUN_OUTPUTS RUNNER SEQUENCE CHECK_RECORD
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
if ! unshare --user --map-root-user --mount true 2>/dev/null; then
    echo "no user and mount namespaces here: skipped"
    exit 77
fi
unshare --user --map-root-user --mount bash -c '
    folder=$1; shift
    mount -t tmpfs -o size=16k tmpfs "$folder" && "$1" full "${@:2}" "$folder"' _ "$folder" "$@"
