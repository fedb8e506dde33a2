#!/bin/bash
# installed_programs.sh BUILD_DIR BIKWRITE RPLWRITE: installs the build into a staging folder (DESTDIR, prefix /usr),
# checks what it installed (the programs, the player library and the file dialog's program in their private folder
# and not beside them, desktop
# entries and metainfo that their validators pass), and plays written movies with the installed flickwright-rpl23
# and flickwright-bik5 run from the staging folder, where the player library and the dialog are found only relative
# to the program.
# Run it on a private desktop:  with-desktop.sh installed_programs.sh BUILD_DIR BIKWRITE RPLWRITE
set -euo pipefail
build=$1 bikwrite=$2 rplwrite=$3
e2e=$(cd "$(dirname "$0")/../e2e" && pwd)

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
DESTDIR=$staging cmake --install "$build" --prefix /usr >/dev/null
root=$staging/usr

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for program in flickwright-bik4 flickwright-bik5 flickwright-rpl23; do
    [ -x "$root/bin/$program" ] || fail "$program is not installed in bin/"
done
mapfile -t libraries < <(find "$staging" -name libwinplay.so)
[ "${#libraries[@]}" -eq 1 ] || fail "expected one libwinplay.so, found: ${libraries[*]:-none}"
[ ! -e "$root/bin/libwinplay.so" ] || fail "libwinplay.so lies beside the programs, where it would hide the private folder"
[ -x "$(dirname "${libraries[0]:-/none}")/flickwright-file-dialog" ] ||
    fail "flickwright-file-dialog is not in the player library's private folder"
[ ! -e "$root/bin/flickwright-file-dialog" ] || fail "flickwright-file-dialog lies in bin/, a command of its own"
# The validators come from the test group's packages; a missing one is named, not taken for a rejection.
for validator in desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
    command -v "${validator%%:*}" >/dev/null ||
        fail "${validator%%:*} is missing: install the ${validator#*:} package (tools/setup --packages test)"
done
((failures == 0)) || exit 1
for entry in "$root"/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $(basename "$entry")"
done
[ "$(ls "$root"/share/applications/*.desktop | wc -l)" -eq 3 ] || fail "expected three desktop entries"
appstreamcli validate --no-net "$root"/share/metainfo/*.metainfo.xml >/dev/null ||
    fail "appstreamcli rejects the metainfo: $(appstreamcli validate --no-net "$root"/share/metainfo/*.metainfo.xml)"
((failures == 0)) || exit 1
echo "installed: $(cd "$staging" && find . -type f -o -type l | sort | tr '\n' ' ')"

"$e2e/rpl_playback_e2e.py" "$root/bin/flickwright-rpl23" "$rplwrite"
"$e2e/bik_playback_e2e.py" colours "$root/bin/flickwright-bik5" "Open Korrindal 5 BIK File" "$bikwrite"
