#!/usr/bin/env bash
# The Windows zip CPack makes from the cross build: exactly the three programs and the text on the DLLs to place
# beside them, in one folder named after the release, the text naming each DLL.
#   windows_zip.sh <cross build dir> <version>
set -euo pipefail
build_dir=$1 version=$2
folder=flickwright-$version-win32
out=$build_dir/zip-check
rm -rf "$out"
cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >/dev/null
zip=$out/$folder.zip
[[ -f $zip ]] || { echo "FAIL: cpack wrote no $folder.zip: $(ls "$out")"; exit 1; }

listed=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")
expected=$(printf '%s\n' "$folder/DLLS.txt" "$folder/flickwright-bik4.exe" "$folder/flickwright-bik5.exe" \
                         "$folder/flickwright-rpl23.exe")
if [[ $listed != "$expected" ]]; then
    echo "FAIL: the zip holds"
    echo "$listed"
    echo "expected"
    echo "$expected"
    exit 1
fi
text=$(python3 -c 'import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())' "$zip" "$folder/DLLS.txt")
for dll in binkw32.dll WINPLAY.DLL d3dx9_24.dll; do
    grep -qF "$dll" <<<"$text" || { echo "FAIL: DLLS.txt does not name $dll"; exit 1; }
done
echo "$folder.zip holds the three programs and DLLS.txt"
