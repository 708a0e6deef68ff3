#!/usr/bin/env bash
# `kinreach FOLDER` on a database folder the user cannot write, as an
# installed sample is, run as a user who is not root ("nobody" when the
# test runs as root): the count runs, its list files and their lock in a
# private folder under $TMPDIR, mode 0700, while the report waits, and that
# folder goes with them after the final key; nothing is written in the
# database folder.
#
# usage: read_only_folder_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/sample"
copy_sample "$sample" "$folder"
mkdir -p "$work/tmp"
user_under=
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null 2>&1 || { echo "SKIP: setpriv is not installed"; exit $skip_status; }
  chmod 755 "$work"
  chown nobody "$work/tmp"
  # The build folder may lie where that user cannot reach it.
  cp "$kinreach" "$work/kinreach"
  kinreach=$work/kinreach
  user_under="setpriv --reuid=nobody --regid=nogroup --clear-groups"
fi
chmod 555 "$folder"
listing_before=$(ls -A "$folder")
kinreach_under="env -u XDG_RUNTIME_DIR TMPDIR=$work/tmp${user_under:+ $user_under}${kinreach_under:+ $kinreach_under}"
program_args="'$folder'"
start_session "$work"
wait_at 10 24 "╔════Identify Starting Individual═════╗"
know_rin_accepted 1
wait_for "What is the location of the output?"
keys 1
wait_for "Generation # 9 is the last generation."
wait_for "Hit <Enter>"
expect_at 9 1 "   Generation #  9 has      4 for   1.562500 percent out of           256"
[ "$(ls -A "$folder")" = "$listing_before" ] || fail "the database folder now holds: $(ls -A "$folder")"
private=$(ls -A "$work/tmp")
[[ "$private" == kinreach-?????? ]] || fail "the temporary folder holds: $private"
private="$work/tmp/$private"
[ "$(stat -c %a "$private")" = 700 ] || fail "the private folder's mode is $(stat -c %a "$private")"
if [ -n "$user_under" ]; then
  [ "$(stat -c %U "$private")" = nobody ] || fail "the private folder is $(stat -c %U "$private")'s"
fi
expected=".kinreach.lock KR01.LST KR02.LST KR03.LST KR04.LST KR05.LST KR06.LST KR07.LST KR08.LST KR09.LST "
[ "$(ls -A "$private" | tr '\n' ' ')" = "$expected" ] || fail "the private folder holds: $(ls -A "$private")"
keys Enter
wait_at 10 24 "╔════Identify Starting Individual═════╗"
[ -z "$(ls -A "$work/tmp")" ] || fail "left in the temporary folder: $(ls -A "$work/tmp")"
leave_and_check_terminal
chmod 755 "$folder"
echo "ok: a read-only database folder counted by a user who is not root, the list files in a private folder"
