#!/bin/bash
# The Wine prefix the Windows programs' end-to-end tests share, made afresh once per test run.
#
#   wine_prefix.sh create <prefix>   a new 32-bit prefix (the old one removed), with the RPL program set to run
#                                    in an 800x600 virtual desktop of its own
#   wine_prefix.sh remove <prefix>
#
# Without Wine, create reports a skip (status 77), except in CI, where the tests must run.
set -euo pipefail

mode=$1
prefix=$2

export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
# Neither the .NET nor the HTML engine is needed; leaving them out spares the prompts to install them.
export WINEDLLOVERRIDES="mscoree,mshtml="

case $mode in
  create)
    if ! command -v wine >/dev/null; then
        if [ -n "${CI:-}" ]; then
            echo "FAIL: Wine is not installed; CI must run the Windows programs under it" \
                 "(wine, wine32 in tools/debian-packages.txt)" >&2
            exit 1
        fi
        echo "SKIP: Wine is not installed (the wine and wine32 packages of tools/debian-packages.txt)"
        exit 77
    fi
    [ -d "$prefix" ] && { wineserver -k 2>/dev/null || true; }
    rm -rf "$prefix"
    wineboot --init
    # The RPL program hides its only window, and Wine's X11 driver passes keys only to Wine's own windows: in a
    # virtual desktop its window holds the keyboard, so that Escape reaches the program as on Windows.
    registry=$(mktemp --suffix .reg)
    printf '%s\n' 'REGEDIT4' '' \
        '[HKEY_CURRENT_USER\Software\Wine\AppDefaults\flickwright-rpl23.exe\Explorer]' '"Desktop"="Flickwright"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' '"Flickwright"="800x600"' >"$registry"
    wine regedit /S "$(winepath -w "$registry")"
    wineserver -w
    rm -f "$registry"
    echo "made the Wine prefix $prefix ($(wine --version))"
    ;;
  remove)
    command -v wineserver >/dev/null && { wineserver -k 2>/dev/null || true; }
    rm -rf "$prefix"
    ;;
  *)
    echo "usage: $0 create|remove <prefix>" >&2
    exit 2
    ;;
esac
