#!/usr/bin/env bash
# Every program and library in a Windows game folder may import only Windows' own DLLs and the
# ones lying beside it: a player's machine has nothing else (a mingw runtime DLL left out of the
# folder makes the library that needs it fail to load, and LoadLibrary only says "not found").
#   usage: check-windows-imports.sh GAME_FOLDER OBJDUMP
set -euo pipefail
folder=$1
objdump=$2
# Windows' own DLLs that the game and SDL's libraries use; a new one is added here.
system="advapi32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 setupapi shell32 user32 version
winhttp winmm"
beside=$(cd "$folder" && ls -- *.dll 2>/dev/null | tr '[:upper:]' '[:lower:]' || true)
bad=0
for file in "$folder"/*.exe "$folder"/*.dll; do
  [ -f "$file" ] || continue
  while read -r dll; do
    name=$(echo "$dll" | tr '[:upper:]' '[:lower:]')
    if ! grep -qxF "$name" <<<"$beside" && ! grep -qwF "${name%.dll}" <<<"$system"; then
      echo "check-windows-imports: $(basename "$file") needs $dll, which is neither beside it" \
        "nor one of Windows' own DLLs" >&2
      bad=1
    fi
  done < <("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
exit $bad
