#!/usr/bin/env bash
# Cross-builds the three Windows programs and checks what their executables promise the platform:
# which DLLs and names they import, that they are 32-bit GUI programs, and which variant texts they carry.
#
#   windows_programs.sh build <source dir> <build dir>
#   windows_programs.sh <check> <folder of the .exe files> <objdump>
#     check: imports-nothing-else, imports-everything-called, subsystem or texts
set -euo pipefail

programs=(flickwright-bik4 flickwright-bik5 flickwright-rpl23)

# Every DLL a program may import and the names it imports from it, all three programs alike. The sets are
# exact; kernel32 lists only the system's own names, since the C run-time's start-up imports more from it.
expected_imports=(
  "user32.dll CreateWindowExA DefWindowProcA DestroyWindow DispatchMessageA GetAsyncKeyState LoadCursorA
   LoadIconA MessageBoxA PeekMessageA PostQuitMessage RegisterClassA ShowCursor ShowWindow TranslateMessage
   UnregisterClassA UpdateWindow"
  "kernel32.dll GetCommandLineA GetProcAddress LoadLibraryA Sleep"
  "comdlg32.dll GetOpenFileNameA"
  "d3d9.dll Direct3DCreate9"
  "d3dx9_24.dll D3DXCompileShader"
  "ddraw.dll DirectDrawCreate"
  "binkw32.dll _BinkClose@4 _BinkDoFrame@4 _BinkGetFrameBuffersInfo@8 _BinkNextFrame@4 _BinkOpen@8
   _BinkOpenDirectSound@4 _BinkPause@8 _BinkRegisterFrameBuffers@8 _BinkSetSoundSystem@8 _BinkShouldSkip@4
   _BinkWait@4"
)
superset_dlls=(kernel32.dll)
# The C run-time MinGW-w64 links against ships with every Windows; nothing else may be needed at run time.
runtime_dlls=(msvcrt.dll)

# program: its dialog title and filter description; each must be absent from the other programs.
variant_texts=(
  "flickwright-bik4|Open Korrindal 4 BIK File|BIK Movie *.BIK"
  "flickwright-bik5|Open Korrindal 5 BIK File|BIK Movie *.BIK"
  "flickwright-rpl23|Open Korrindal 2,3 RPL File|RPL Movie *.RPL"
)

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

contains() {
  local needle=$1
  shift
  local item
  for item in "$@"; do [[ $item == "$needle" ]] && return 0; done
  return 1
}

# Lines "dll name" (DLL lower-cased) from the import tables objdump interprets.
import_table() {
  "$objdump" -p "$1" | awk '
    /^The Import Tables/ { inImports = 1; next }
    /^(The |PE File )/ { inImports = 0 }
    inImports && /DLL Name:/ { dll = tolower($3); next }
    inImports && dll != "" && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+$/ { print dll, $3 }'
}

# Sets the globals table (the import table's "dll name" lines) and imported_dlls for one executable.
read_imports() {
  table=$(import_table "$1")
  mapfile -t imported_dlls < <(cut -d' ' -f1 <<<"$table" | sort -u)
}

# Sets the globals dll and wanted from one row of expected_imports.
read_expected_row() {
  local words
  read -r -a words <<<"$(tr '\n' ' ' <<<"$1")"
  dll=${words[0]}
  wanted=("${words[@]:1}")
}

names_imported_from() {
  awk -v dll="$1" '$1 == dll { print $2 }' <<<"$table"
}

# Nothing beyond the expected DLLs and names: no W functions, no compiler runtime DLL, no WINPLAY.DLL.
check_imports_nothing_else() {
  local exe=$1 program=$2
  read_imports "$exe"
  local expected_dlls=() row name
  for row in "${expected_imports[@]}"; do
    read_expected_row "$row"
    expected_dlls+=("$dll")
    contains "$dll" "${superset_dlls[@]}" && continue
    while read -r name; do
      [[ -z $name ]] && continue
      contains "$name" "${wanted[@]}" || fail "$program imports $name from $dll, which the system never calls"
    done < <(names_imported_from "$dll")
  done
  for dll in "${imported_dlls[@]}"; do
    contains "$dll" "${expected_dlls[@]}" "${runtime_dlls[@]}" || fail "$program imports the unexpected DLL $dll"
  done
}

# Every expected DLL and name is imported, the Bink library's by their decorated names.
check_imports_everything_called() {
  local exe=$1 program=$2
  read_imports "$exe"
  local row name got
  for row in "${expected_imports[@]}"; do
    read_expected_row "$row"
    if ! contains "$dll" "${imported_dlls[@]}"; then
      fail "$program does not import $dll"
      continue
    fi
    got=$(names_imported_from "$dll")
    for name in "${wanted[@]}"; do
      grep -qxF -- "$name" <<<"$got" || fail "$program does not import $name from $dll"
    done
  done
}

check_subsystem() {
  local exe=$1 program=$2
  local header
  header=$("$objdump" -p "$exe")
  grep -q 'file format pei-i386' <<<"$header" || fail "$program is not a 32-bit x86 executable"
  grep -qE '^Subsystem[[:space:]]+00000002' <<<"$header" || fail "$program is not a Windows GUI program"
}

holds_text() {
  grep -qaF -- "$2" "$1"
}

check_texts() {
  local exe=$1 program=$2
  local row owner title filter own_filter=""
  for row in "${variant_texts[@]}"; do
    IFS='|' read -r owner title filter <<<"$row"
    if [[ $owner == "$program" ]]; then
      own_filter=$filter
      holds_text "$exe" "$title" || fail "$program lacks its dialog title \"$title\""
      holds_text "$exe" "$filter" || fail "$program lacks its filter \"$filter\""
    fi
  done
  for row in "${variant_texts[@]}"; do
    IFS='|' read -r owner title filter <<<"$row"
    [[ $owner == "$program" ]] && continue
    if holds_text "$exe" "$title"; then
      fail "$program holds $owner's dialog title \"$title\""
    fi
    if [[ $filter != "$own_filter" ]] && holds_text "$exe" "$filter"; then
      fail "$program holds $owner's filter \"$filter\""
    fi
  done
}

cross_build() {
  local source_dir=$1 build_dir=$2
  cmake -S "$source_dir" --preset mingw-i686 -B "$build_dir" >/dev/null
  cmake --build "$build_dir" -j2
}

mode=$1
case $mode in
  build)
    cross_build "$2" "$3"
    exit
    ;;
  imports-nothing-else | imports-everything-called | subsystem | texts)
    exe_dir=$2
    objdump=$3
    ;;
  *)
    echo "usage: $0 build <source dir> <build dir> | <check> <exe folder> <objdump>" >&2
    exit 2
    ;;
esac

for program in "${programs[@]}"; do
  exe=$exe_dir/$program.exe
  if [[ ! -f $exe ]]; then
    fail "$exe was not built"
    continue
  fi
  "check_${mode//-/_}" "$exe" "$program"
done

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all three programs pass the $mode checks"
