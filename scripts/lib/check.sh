# The one way the project's shell checks report: a line per case, and one "N passed, N failed"
# line at the end. Source it after scripts/lib/setup.sh, then:
#
#   check_begin NAME            names the check in its closing line (the script's name by default)
#   check_pass CASE             counts CASE as passed and prints "PASS  CASE"
#   check_fail CASE [WHY...]    counts CASE as failed and prints "FAIL  CASE: WHY" on stderr
#   check CASE COMMAND...       runs COMMAND; passes CASE when it succeeds, else fails it
#   check_same CASE EXPECTED ACTUAL
#                               passes CASE when the two texts are equal, else fails it and
#                               shows the difference
#   check_end                   prints "NAME: N passed, N failed" (and the failed cases); returns
#                               non-zero when a case failed or none ran
#   check_stop_on_fail          from here on the first failure ends the script (after check_end),
#                               for checks whose later cases need the earlier ones to hold
#
# A case's details go to stdout before its PASS or FAIL line, so that they read above it.

check_name="$(basename "$0")"
check_passed=0
check_failed=0
check_failures=()
check_stop=false

check_begin() { check_name="$1"; }
check_stop_on_fail() { check_stop=true; }

check_pass() {
  check_passed=$((check_passed + 1))
  echo "PASS  $1"
}

check_fail() {
  local case="$1"
  shift
  check_failed=$((check_failed + 1))
  check_failures+=("$case")
  echo "FAIL  $case${*:+: $*}" >&2
  if $check_stop; then
    check_end || true
    exit 1
  fi
}

check() {
  local case="$1"
  shift
  if "$@"; then check_pass "$case"; else check_fail "$case"; fi
}

check_same() {
  if diff -u --label expected <(printf '%s\n' "$2") --label actual <(printf '%s\n' "$3") >&2; then
    check_pass "$1"
  else
    check_fail "$1" "(see the difference above)"
  fi
}

check_end() {
  echo "$check_name: $check_passed passed, $check_failed failed"
  if [ "$check_failed" -gt 0 ]; then
    printf '  failed: %s\n' "${check_failures[@]}"
    return 1
  fi
  if [ "$check_passed" -eq 0 ]; then
    echo "$check_name: no case ran" >&2
    return 1
  fi
}
