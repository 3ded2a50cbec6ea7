# Wine under a display of its own, for the scripts that run Windows programs here
# (scripts/test-windows, scripts/check-windows-package, scripts/screenshot-windows).
# Source it after scripts/lib/setup.sh, then:
#
#   wine_as_unprivileged DIR   as root: run everything as the system user tarvelo-wine (made
#                              when missing, through scripts/lib/run-as-user), which then
#                              owns DIR; as anyone else: nothing
#   wine_start PREFIX LOG      start Xvfb on a free display (its output into LOG) and a fresh
#                              Wine prefix in PREFIX (removed first), and wait until it is ready
#   wine_run COMMAND...        run COMMAND with that display and prefix, as that user
#   "${wine_cmd[@]}" COMMAND...  the same, where a function cannot go (after timeout, say)
#   wine_keep_server           after wine_start: keep one wineserver and Wine's own system
#                              processes running, their output in wine_start's LOG, until
#                              wine_end_server or wine_stop (see below)
#   wine_end_server            end every Wine process, the kept server too; the registry is
#                              then on disk, and the next program starts Wine anew
#   wine_stop                  end Wine's processes and Xvfb; safe to call twice, and from a trap
#   wine_export                after wine_start: put the display, prefix and user in the
#                              environment, for a child that calls wine_attach
#   wine_attach                in such a child (scripts/lib/wine-test, which ctest starts):
#                              run Wine as wine_start set it up, without starting anything
#
# Every program sees UTF-8 (Wine then reads Greek names in a command line right), no Wine debug
# output (give wine_run `env WINEDEBUG=... wine ...` for some), no Mono or Gecko, and no menu
# entries made on this machine. WINE_DISPLAY holds the display's name once started.

# What every script that runs Windows programs here installs: Wine, the faces a Windows program
# finds under Wine (fonts-wine: MS Sans Serif, Tahoma, ...), the display and its driver.
TARVELO_WINE_PACKAGES=(wine wine64 fonts-wine xvfb xauth xdotool)

wine_as_user=()
wine_env=()
wine_cmd=()
wine_xvfb_pid=""
wine_log=""
WINE_DISPLAY=""

wine_as_unprivileged() {
  local dir="$1"
  wine_as_user=()
  [ "$(id -u)" -eq 0 ] || return 0
  id -u tarvelo-wine >/dev/null 2>&1 ||
    useradd --system --user-group --create-home --home-dir /var/lib/tarvelo-wine \
      --shell /usr/sbin/nologin tarvelo-wine
  chown -R tarvelo-wine:tarvelo-wine "$dir"
  # From a clone in any folder: the tests read the sources by their absolute path.
  wine_as_user=("$TARVELO_ROOT/scripts/lib/run-as-user" tarvelo-wine)
}

wine_start() {
  local prefix="$1" log="$2" display="" home
  wine_log="$log"
  home="$("${wine_as_user[@]}" sh -c 'echo "$HOME"' 2>/dev/null || true)"
  [ -n "$home" ] && [ -d "$home" ] || home="$(dirname "$prefix")"
  rm -rf "$prefix"
  # Xvfb picks a free display and names it on the descriptor it is given.
  exec 8<> <(:)
  "${wine_as_user[@]}" Xvfb -displayfd 8 -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
  wine_xvfb_pid=$!
  # Up to 30 s: on a loaded machine Xvfb has been seen to need more than 10.
  for _ in $(seq 300); do
    read -r -t 0.1 display <&8 && break || true
  done
  exec 8<&-
  if [ -z "$display" ]; then
    echo "wine_start: Xvfb did not start; its log is $log" >&2
    return 1
  fi
  WINE_DISPLAY=":$display"
  wine_set_env "$home" "$prefix"
  wine_run wineboot -i >>"$log" 2>&1
  wine_run wineserver -w
}

wine_set_env() {
  WINE_HOME="$1"
  WINE_PREFIX="$2"
  wine_env=(env HOME="$WINE_HOME" LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEPREFIX="$WINE_PREFIX" WINEARCH=win64
    WINEDEBUG="${WINEDEBUG:--all}" DISPLAY="$WINE_DISPLAY" "WINEDLLOVERRIDES=winemenubuilder.exe=d;mscoree=d;mshtml=d"
    WINEQT_FORCE_STDERR_LOGGING=1)
  wine_cmd=("${wine_as_user[@]}" "${wine_env[@]}")
}

wine_export() {
  export TARVELO_WINE_DISPLAY="$WINE_DISPLAY" TARVELO_WINE_HOME="$WINE_HOME"
  export TARVELO_WINE_PREFIX="$WINE_PREFIX" TARVELO_WINE_AS_USER="${#wine_as_user[@]}"
}

wine_attach() {
  if [ -z "${TARVELO_WINE_PREFIX:-}" ]; then
    echo "wine_attach: no Wine prefix prepared (run the Windows tests with scripts/test-windows)" >&2
    return 1
  fi
  wine_as_user=()
  [ "$TARVELO_WINE_AS_USER" = 0 ] || wine_as_user=("$TARVELO_ROOT/scripts/lib/run-as-user" tarvelo-wine)
  WINE_DISPLAY="$TARVELO_WINE_DISPLAY"
  wine_set_env "$TARVELO_WINE_HOME" "$TARVELO_WINE_PREFIX"
}

wine_run() { "${wine_cmd[@]}" "$@"; }

# A program started when no wineserver runs starts one, with Wine's system processes, and they
# keep its output open: whoever reads that output to its end (ctest, a $(...)) then waits out
# the 3 s the server lingers after the program, and the next program starts Wine anew, about
# 2 s more. A server started here, its output in the log, serves every program that follows;
# `wineserver -w` would wait for ever meanwhile, so end it first with wine_end_server.
wine_keep_server() {
  wine_run wineserver -p </dev/null >>"$wine_log" 2>&1
  wine_run wineboot </dev/null >>"$wine_log" 2>&1
}

# Ending the server writes the registry to disk.
wine_end_server() {
  wine_run wineserver -k 2>/dev/null || true
  wine_run wineserver -w
}

wine_stop() {
  if [ ${#wine_cmd[@]} -gt 0 ]; then
    wine_run wineserver -k 2>/dev/null || true
  fi
  if [ -n "$wine_xvfb_pid" ]; then
    kill "$wine_xvfb_pid" 2>/dev/null || true
    wait "$wine_xvfb_pid" 2>/dev/null || true
  fi
  wine_xvfb_pid=""
}
