#!/usr/bin/env bash
# Makes the .deb of a build in a scratch folder and checks what it holds.
# Usage: debian_package_test.sh CPACK BUILD-FOLDER SOURCE-FOLDER
# Exits 77 (skipped) where dpkg-deb is missing.
set -euo pipefail
cpack=$1 build=$2 source=$3
programs=(kinreach kinreach-import kinreach-export kinreach-count kinreach-find kinreach-mkdb)

command -v dpkg-deb >/dev/null || { echo "dpkg-deb not installed: skipped"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The package directory given to cpack also takes its staging install, so
# the build folder is left as it was.
if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
fi
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: not exactly one .deb: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"

version=$(dpkg-deb --info "$deb" | sed -n 's/^ Version: //p')
[ -n "$version" ] || fail "dpkg-deb --info shows no version"
[[ $(basename "$deb") == kinreach_${version}_*.deb ]] || fail "file name $(basename "$deb") lacks version $version"

# gzip -9n: no file name and no time stamp in the header (bytes 3 to 7 zero).
check_gzip() {  # file
  gzip -t "$1" || { fail "$1 is not gzip data"; return; }
  [ "$(od -An -tx1 -j3 -N5 "$1" | tr -d ' \n')" = 0000000000 ] || fail "$1 holds a name or a time stamp"
}

for program in "${programs[@]}"; do
  binary=$root/usr/bin/$program
  if [ ! -x "$binary" ]; then fail "usr/bin/$program missing"; continue; fi
  shown=$("$binary" --version) || fail "$program --version failed"
  [ "$shown" = "$program $version" ] || fail "$program --version says '$shown', the package $version"

  page=$root/usr/share/man/man1/$program.1.gz
  if [ ! -f "$page" ]; then fail "usr/share/man/man1/$program.1.gz missing"; continue; fi
  check_gzip "$page"
  zcat "$page" | cmp -s - "$source/docs/$program.1" || fail "$program.1.gz is not docs/$program.1"
  if command -v man >/dev/null; then
    text=$(MANWIDTH=80 man -P cat -l "$page" 2>&1) || fail "man -l $program.1.gz failed: $text"
    grep -q "^NAME" <<<"$text" && grep -q "$program" <<<"$text" || fail "man -l $program.1.gz shows no NAME of $program"
  fi
done
uncompressed=$(find "$root/usr/share/man" -type f ! -name '*.gz')
[ -z "$uncompressed" ] || fail "uncompressed manual pages: $uncompressed"

for file in INDIV2.DAT MARR2.DAT NAME2.DAT; do
  cmp -s "$root/usr/share/kinreach/sample/$file" "$build/sample/$file" ||
    fail "usr/share/kinreach/sample/$file differs from the built sample"
done

doc=$root/usr/share/doc/kinreach
copyright=$doc/copyright
if [ -f "$copyright" ]; then
  [ "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright is not in the machine-readable format"
  grep -qx "Files: \*" "$copyright" || fail "copyright names no files"
  grep -qx "Copyright: 2026 Kinreach developers" "$copyright" || fail "copyright names no holder"
  # The licence paragraph, indentation and " ." taken off, is LICENSE's grant.
  sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed -n '/^ /p' | sed 's/^ //; s/^\.$//' >"$scratch/licence"
  sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" | diff -u - "$scratch/licence" >&2 ||
    fail "copyright's licence text is not LICENSE's"
else
  fail "usr/share/doc/kinreach/copyright missing"
fi

changelog=$doc/changelog.gz
if [ -f "$changelog" ]; then
  check_gzip "$changelog"
  [[ $(zcat "$changelog" | head -1) == "kinreach ($version) "* ]] || fail "changelog.gz does not begin with version $version"
else
  fail "usr/share/doc/kinreach/changelog.gz missing"
fi

# Every document named in an installed document, as a Markdown link or as a
# quoted file name, is installed where the name points.
[ -f "$doc/README.md" ] || fail "usr/share/doc/kinreach/README.md missing"
references=0
for markdown in "$doc"/*.md; do
  while IFS= read -r target; do
    references=$((references + 1))
    [ -e "$doc/$target" ] || fail "$(basename "$markdown") names $target, not installed in usr/share/doc/kinreach"
  done < <({ grep -o '\]([^)#]*' "$markdown" | sed 's/^](//' | grep -v '^[a-z]*:' || true
             grep -o '`[^` ]*\.md`' "$markdown" | tr -d '`' || true; } | grep . || true)
done
[ $references -gt 0 ] || fail "README.md names no document: the references were not found"

# The installed texts name the installed programs and sample, never a path
# into the build folder, which a user of the package does not have.
for text in "$doc"/*.md "$root"/usr/share/man/man1/*.1.gz; do
  if [[ $text == *.gz ]]; then content=$(zcat "$text"); else content=$(cat "$text"); fi
  named=$(grep -nE '(^|[^[:alnum:]_.-])build/' <<<"$content" || true)
  [ -z "$named" ] || fail "$(basename "$text") names a build folder path:"$'\n'"$named"
done

if command -v lintian >/dev/null; then
  echo "lintian $(basename "$deb"):"
  lintian --fail-on error "$deb" || fail "lintian reports errors"
else
  echo "lintian not installed: the package's policy check left out"
fi

[ $failures -eq 0 ] && echo "The package $(basename "$deb") is complete."
exit $((failures > 0))
