# Checks of a Windows program's embedded manifest, for any exe: the program itself, the
# installer, the uninstaller. Source it after scripts/lib/setup.sh; it needs xmllint
# (libxml2-utils) and x86_64-w64-mingw32-windres/objdump (binutils-mingw-w64-x86-64).
#
#   manifest_of EXE                     prints the manifest embedded in EXE
#   check_manifest_dependencies EXE PREFIX [--may-lack]
#       every assembly the manifest names as a dependency is held by the winsxs folder of the
#       Wine prefix PREFIX, by name, version, processorArchitecture and publicKeyToken; an exe
#       without a manifest fails, unless --may-lack (a console program needs none)
#   check_actctx_log NAME LOG           no activation-context warning or error in LOG, which a
#                                       run of NAME under TARVELO_ACTCTX_WINEDEBUG wrote
#
# Windows will not start a program whose manifest names a dependent assembly it cannot find
# ("side-by-side configuration is incorrect"); Wine logs a warning and starts it anyway, so
# only these checks see the fault here.

TARVELO_MANIFEST_PACKAGES=(libxml2-utils binutils-mingw-w64-x86-64)

# What a run must set in WINEDEBUG for check_actctx_log to see the activation context's
# warnings and errors, and nothing else.
TARVELO_ACTCTX_WINEDEBUG=-all,err+actctx,warn+actctx

# windres writes the resources of a PE file out as a resource script, where a manifest is a
# block of quoted lines (quotes doubled, C escapes), of little-endian words (0x...L for four
# bytes, 0x... for two), or both. The RT_MANIFEST resource of ID 1, as bytes: the one that the
# loader reads when it starts a program.
manifest_of() {
  local exe="$1"
  x86_64-w64-mingw32-windres -i "$exe" -J coff -O rc 2>/dev/null | LC_ALL=C awk '
    function hex(s,    i, n) {
      n = 0
      s = tolower(s)
      for (i = 1; i <= length(s); i++)
        n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
      return n
    }
    function bytes(n, count,    i) {
      for (i = 0; i < count; i++) {
        printf "%c", n % 256
        n = int(n / 256)
      }
    }
    function unquote(s,    out, i, c, n) {
      out = ""
      for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        n = substr(s, i + 1, 1)
        if (c == "\"" && n == "\"") { out = out "\""; i++ }
        else if (c == "\\" && n == "n") { out = out "\n"; i++ }
        else if (c == "\\" && n == "r") { out = out "\r"; i++ }
        else if (c == "\\" && n == "t") { out = out "\t"; i++ }
        else if (c == "\\" && n == "\\") { out = out "\\"; i++ }
        else if (c == "\\") { bad = 1; return "" }
        else out = out c
      }
      return out
    }
    state == 0 && $1 == "1" && $2 == "24" { state = 1; next }
    state == 1 && $1 == "BEGIN" { state = 2; next }
    state == 2 && $1 == "END" { state = 3; exit }
    state == 2 {
      line = $0
      sub(/^[ \t]+/, "", line)
      sub(/[ \t]+$/, "", line)
      if (line ~ /^".*"$/) {
        printf "%s", unquote(substr(line, 2, length(line) - 2))
        next
      }
      count = split(line, words, ",")
      for (w = 1; w <= count; w++) {
        word = words[w]
        gsub(/[ \t]/, "", word)
        if (word == "") continue
        if (word ~ /^0x[0-9a-fA-F]+L$/) bytes(hex(substr(word, 3, length(word) - 3)), 4)
        else if (word ~ /^0x[0-9a-fA-F]+$/) bytes(hex(substr(word, 3)), 2)
        else { bad = 1; exit }
      }
    }
    END { exit (state == 3 && !bad) ? 0 : 1 }'
}

# The processor architecture of a PE file, in the manifests' own words.
pe_architecture() {
  case "$(x86_64-w64-mingw32-objdump -f "$1" 2>/dev/null | sed -n 's/.*file format //p')" in
    pei-x86-64) echo amd64 ;;
    pei-i386) echo x86 ;;
    *) echo unknown ;;
  esac
}

# One attribute of the n-th element named NAME under PATH (XPath steps by local name), read
# from the XML file FILE; empty when absent.
xml_attribute() {
  xmllint --xpath "string(($2)[$3]/@$4)" "$1" 2>/dev/null || true
}

# Version a.b.c.d at least the version wanted, with the same major and minor: the rule by
# which the loader binds 6.0.0.0 to the 6.0.x.y that the system holds.
version_serves() {
  local have="$1" want="$2" h w i
  IFS=. read -r -a h <<<"$have"
  IFS=. read -r -a w <<<"$want"
  [ ${#h[@]} -eq 4 ] && [ ${#w[@]} -eq 4 ] || return 1
  [ "${h[0]}" = "${w[0]}" ] && [ "${h[1]}" = "${w[1]}" ] || return 1
  for i in 2 3; do
    [ "${h[$i]}" -gt "${w[$i]}" ] && return 0
    [ "${h[$i]}" -lt "${w[$i]}" ] && return 1
  done
  return 0
}

check_manifest_dependencies() {
  local exe="$1" prefix="$2" may_lack="${3:-}"
  local name arch manifest winsxs
  name="$(basename "$exe")"
  arch="$(pe_architecture "$exe")"
  winsxs="$prefix/drive_c/windows/winsxs/manifests"
  manifest="$(mktemp)"
  if ! manifest_of "$exe" >"$manifest"; then
    rm -f "$manifest"
    if [ "$may_lack" = --may-lack ]; then
      echo "check-manifest: $name has no manifest, and needs none"
      return 0
    fi
    echo "check-manifest: $name: no manifest among its resources" >&2
    return 1
  fi
  if ! xmllint --noout "$manifest" 2>/dev/null; then
    echo "check-manifest: $name: its manifest is not well-formed XML" >&2
    rm -f "$manifest"
    return 1
  fi
  if [ ! -d "$winsxs" ]; then
    echo "check-manifest: no winsxs folder in the Wine prefix $prefix" >&2
    rm -f "$manifest"
    return 1
  fi

  # What the prefix holds: one line per assembly, name, version, architecture and token.
  local held=() f
  for f in "$winsxs"/*.manifest; do
    [ -f "$f" ] || continue
    local top="/*[local-name()='assembly']/*[local-name()='assemblyIdentity']"
    held+=("$(xml_attribute "$f" "$top" 1 name)|$(xml_attribute "$f" "$top" 1 version)|$(xml_attribute "$f" "$top" 1 processorArchitecture)|$(xml_attribute "$f" "$top" 1 publicKeyToken)")
  done

  local wanted="//*[local-name()='dependency']/*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']"
  local count i failed=0
  count="$(xmllint --xpath "count($wanted)" "$manifest" 2>/dev/null || echo 0)"
  for ((i = 1; i <= count; i++)); do
    local w_name w_version w_arch w_token found="" entry h_name h_version h_arch h_token
    w_name="$(xml_attribute "$manifest" "$wanted" "$i" name)"
    w_version="$(xml_attribute "$manifest" "$wanted" "$i" version)"
    w_arch="$(xml_attribute "$manifest" "$wanted" "$i" processorArchitecture)"
    w_token="$(xml_attribute "$manifest" "$wanted" "$i" publicKeyToken)"
    # "*" is the architecture of the program itself.
    [ "$w_arch" = "*" ] && w_arch="$arch"
    for entry in "${held[@]}"; do
      IFS='|' read -r h_name h_version h_arch h_token <<<"$entry"
      if [ "${h_name,,}" = "${w_name,,}" ] && [ "${h_arch,,}" = "${w_arch,,}" ] &&
        [ "${h_token,,}" = "${w_token,,}" ] && version_serves "$h_version" "$w_version"; then
        found="$h_version"
        break
      fi
    done
    if [ -n "$found" ]; then
      echo "check-manifest: $name: $w_name $w_version $w_arch $w_token is held, as $found"
    else
      echo "check-manifest: $name: $w_name $w_version $w_arch $w_token is not among the assemblies the system holds:" >&2
      printf '    %s\n' "${held[@]}" | tr '|' ' ' >&2
      failed=1
    fi
  done
  rm -f "$manifest"
  return "$failed"
}

check_actctx_log() {
  local name="$1" log="$2" found
  found="$(grep -a -E '^[0-9a-f]+:(err|warn):actctx:' "$log" || true)"
  if [ -n "$found" ]; then
    echo "check-manifest: $name: the activation context logged:" >&2
    sed 's/^/    /' <<<"$found" | head -n 20 >&2
    return 1
  fi
}
