#!/usr/bin/env bash
# A count too large for its disk: the database on a small file system of
# its own, a pedigree whose list files would outgrow it. The count is
# refused before it writes anything, with the size its list files need and
# the space the disk has; the disk is as it was. Needs root, to mount the
# file system; skipped elsewhere.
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
start_session "$work"
wait_for "Identify Starting Individual"
know_rin_accepted 1
wait_at 23 1 "This count needs 13 MB of list files; the disk has "
row=$(pane_row 23)
[[ "$row" =~ "the disk has "[0-9.]+" kB free.  Hit <Enter>" ]] || fail "the refusal reads '$row'"
expect_absent "What is the location of the output?"
expect_no_list_files "$disk"
used_after=$(df --output=used -k "$disk" | tail -n 1)
[ "$used_after" -le "$used_before" ] || fail "the disk holds ${used_after} KiB after the refusal, ${used_before} KiB before"
keys Enter
wait_for "Identify Starting Individual"
leave_and_check_terminal
echo "ok: a count too large for its disk: refused at once with both figures, nothing written"
