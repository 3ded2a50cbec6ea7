# The DLLs a Windows program imports, and how: for scripts/check-windows-dlls. Source it after
# scripts/lib/setup.sh; it needs x86_64-w64-mingw32-objdump (binutils-mingw-w64-x86-64).
#
#   known_dll NAME          whether Windows keeps NAME (any case, with .dll) in its KnownDLLs
#   static_imports EXE      "DLL NAME" per function the loader binds when EXE starts
#   delay_imports EXE       "DLL NAME" per function EXE loads at its first call (delay-loaded)
#
# GNU ld leaves a program's delay import directory empty, so delay_imports finds the delay-load
# descriptors that MinGW's dlltool stubs use by their shape: attributes 1 (RVAs), then the RVA of
# a DLL name in .idata, the module handle's, the address table's and the name table's.

# The KnownDLLs of Windows 10 and 11 (the values under
# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs), as Microsoft's "Dynamic-link
# library search order" names that key and as the key reads on Windows 10 22H2 and Windows 11
# 23H2. The loader maps these from \KnownDlls, the system's copies, whatever folder the program is
# in. Windows 7 and 8 have fewer (no SHCORE, combase, ...), but Qt 6 does not run there. The
# WOW64 and ARM emulation entries are left out: an x64 program never imports them.
TARVELO_KNOWN_DLLS=(advapi32 clbcatq combase comdlg32 coml2 difxapi gdi32 gdiplus imagehlp imm32
  kernel32 msctf msvcrt normaliz nsi ole32 oleaut32 psapi rpcrt4 sechost setupapi shcore shell32
  shlwapi user32 wldap32 ws2_32)

known_dll() {
  local name="${1,,}" known
  name="${name%.dll}"
  for known in "${TARVELO_KNOWN_DLLS[@]}"; do
    [ "$name" = "$known" ] && return 0
  done
  return 1
}

static_imports() {
  x86_64-w64-mingw32-objdump -p "$1" | awk '
    /^The Import Tables/ { inside = 1; next }
    /^The Export Tables|^The Function Table|^PE File Base Relocations/ { inside = 0 }
    !inside { next }
    /^[[:space:]]*DLL Name:/ { dll = $3; next }
    dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print dll, $3 }
    dll != "" && NF == 2 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print dll, "#" $2 }'
}

# Little-endian words of COUNT bytes at OFFSET of FILE, one per line, in hex.
pe_words() {
  od -An -v -t "x$4" -j "$2" -N "$3" "$1" | tr -s ' ' '\n' | sed '/^$/d'
}

# The NUL-terminated text at OFFSET of FILE.
pe_text() {
  dd if="$1" bs=256 count=1 iflag=skip_bytes skip="$2" 2>/dev/null | tr '\0' '\n' | head -n1
}

delay_imports() {
  local exe="$1" idata vma offset size base rva
  base="$(x86_64-w64-mingw32-objdump -p "$exe" | awk '$1 == "ImageBase" { print $2 }')"
  idata="$(x86_64-w64-mingw32-objdump -h "$exe" | awk '$2 == ".idata" { print $4, $6, $3 }')"
  [ -n "$idata" ] || return 0
  read -r vma offset size <<<"$idata"
  vma=$((0x$vma - 0x$base))
  offset=$((0x$offset))
  size=$((0x$size))
  # Every DLL name in .idata; the plain imports' are there too, and no descriptor points at them.
  local at name pattern found
  while IFS=: read -r at name; do
    rva=$((vma + at))
    pattern="$(printf '\\x01\\x00\\x00\\x00\\x%02x\\x%02x\\x%02x\\x%02x' \
      $((rva & 255)) $(((rva >> 8) & 255)) $(((rva >> 16) & 255)) $(((rva >> 24) & 255)))"
    found="$(LC_ALL=C grep -obUaP "$pattern" "$exe" | cut -d: -f1 || true)"
    local descriptor
    for descriptor in $found; do
      local words names_rva entry
      mapfile -t words < <(pe_words "$exe" "$descriptor" 32 4)
      names_rva=$((0x${words[4]}))
      # The name table: RVAs of hint and name, 8 bytes each, up to a zero.
      [ "$names_rva" -ge "$vma" ] && [ "$names_rva" -lt $((vma + size)) ] || continue
      while read -r entry; do
        [ "$((0x$entry))" -eq 0 ] && break
        if [ "${entry:0:1}" = 8 ]; then
          echo "$name #$((0x${entry:8}))"
        else
          echo "$name $(pe_text "$exe" $((offset + 0x$entry - vma + 2)))"
        fi
      done < <(pe_words "$exe" $((offset + names_rva - vma)) 4096 8)
    done
  done < <(dd if="$exe" bs=65536 iflag=skip_bytes,count_bytes skip="$offset" count="$size" \
    2>/dev/null | LC_ALL=C grep -obUaP '(?<=\x00)[A-Za-z0-9_.-]+\.dll(?=\x00)' || true)
}
