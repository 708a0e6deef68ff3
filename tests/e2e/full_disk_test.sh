#!/usr/bin/env bash
# A count that fills its disk: the database on a small file system of its
# own, a pedigree whose list files outgrow it. The program stops naming the
# list file and the system's reason, and leaves none of its list files: the
# disk has its space back. Needs root, to mount the file system; skipped
# elsewhere.
#
# usage: full_disk_test.sh KINREACH SAMPLE_FOLDER KINREACH_MKDB
set -uo pipefail

mkdb=$(realpath "$3")
source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

disk="$work/disk"
mkdir -p "$disk"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=256k kinreach-full-disk "$disk" 2>/dev/null; then
  echo "SKIP: mounting a small file system needs root"
  exit $skip_status
fi
trap 'tmux_ kill-server >/dev/null 2>&1; umount "$disk"; rm -rf "$work"' EXIT

write_pedigree "$mkdb" "$disk" 20
used_before=$(df --output=used -k "$disk" | tail -n 1)

program_args="'$disk'"
program_stderr="$work/stderr"
start_session "$work"
wait_for "Identify Starting Individual"
know_rin_accepted 1
wait_for "What is the location of the output?"
keys 1
expect_program_end 1
message=$(cat "$program_stderr")
[[ "$message" == "kinreach: Cannot write $disk\\KR0"*".LST ($disk/KR0"*".LST): No space left on device" ]] ||
  fail "standard error holds '$message'"
expect_no_list_files "$disk"
used_after=$(df --output=used -k "$disk" | tail -n 1)
[ "$used_after" -le "$used_before" ] || fail "the disk holds ${used_after} KiB after the stop, ${used_before} KiB before the count"
echo "ok: a full disk: status 1, the list file and the reason named, no list file left, the space given back"
