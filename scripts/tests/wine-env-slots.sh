#!/usr/bin/env bash
# The slot prefixes of scripts/wine-env.sh, on a stand-in headless prefix (no
# Wine program runs): twins made while the headless prefix's server and
# services change its folder, and an entry whose slot cannot be made.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/wine-env-slots.XXXXXX")
writer=
cleanup() {
  [ -z "$writer" ] || kill "$writer" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# A headless prefix as the set-up leaves it: Wine's files, the registry, the
# drives and a port, the mark of a made prefix.
headless=$work/wineprefix
mkdir -p "$headless/drive_c/windows/system32" "$headless/dosdevices"
for i in $(seq 50); do echo "dll $i" >"$headless/drive_c/windows/system32/file$i.dll"; done
for f in system.reg user.reg userdef.reg; do echo "WINE REGISTRY Version 2" >"$headless/$f"; done
echo 1700000000 >"$headless/.update-timestamp"
printf 'wine-AbCdEf' >"$headless/wineserver" && chmod 400 "$headless/wineserver"
ln -s ../drive_c "$headless/dosdevices/c:"
ln -s / "$headless/dosdevices/z:"
ln -s /dev/ttyS0 "$headless/dosdevices/com1"
touch "$headless/.project-ready"

# --- twins made while the headless prefix's folder changes -------------------
# Its server saves the registry through a temporary file beside it, renamed
# over the old one, and its services make the ports again when they start.
perl -e '
  chdir $ARGV[0] or die;
  for (my $n = 0;; $n++) {
    open(my $f, ">", "reg1f$n.tmp") or die; print $f "WINE REGISTRY Version 2 ;$n\n"; close $f;
    rename("reg1f$n.tmp", "system.reg") or die;
    unlink("dosdevices/com1"); symlink("/dev/ttyS0", "dosdevices/com1");
    select(undef, undef, undef, 0.0005);
  }' "$headless" &
writer=$!
made=0
twins=5
(
  export BUILD_DIR=$work
  # shellcheck source=../wine-env.sh
  source "$top/scripts/wine-env.sh"
  for n in $(seq $twins); do
    slot=$n
    export WINEPREFIX=$headless.slot$n
    # (make_slot_prefix ends the script when a step fails.)
    (make_slot_prefix) 2>&1 && echo "made slot $n"
  done
) >"$work/twins.log"
made=$(grep -c '^made slot' "$work/twins.log")
[ "$made" = $twins ] || fail "twins made while the headless prefix changed: $made of $twins; said: $(grep -v '^made slot' "$work/twins.log")"
kill "$writer" 2>/dev/null; wait "$writer" 2>/dev/null; writer=

# Each twin: Wine's files shared, the registry its own, the drives, the mark
# of the headless prefix it is a twin of, nothing of the server's passing files.
for n in 1 $twins; do
  twin=$headless.slot$n
  [ -d "$twin" ] || continue
  [ "$twin/drive_c/windows/system32/file7.dll" -ef "$headless/drive_c/windows/system32/file7.dll" ] ||
    fail "slot $n: Wine's files are not shared with the headless prefix"
  [ "$twin/.project-ready" -ef "$headless/.project-ready" ] || fail "slot $n: not marked a twin of the headless prefix"
  for f in system.reg user.reg userdef.reg .update-timestamp wineserver; do
    [ -f "$twin/$f" ] && ! [ "$twin/$f" -ef "$headless/$f" ] || fail "slot $n: $f is not a file of its own"
  done
  [ "$(stat -c %a "$twin/wineserver")" = 400 ] && [ "$(cat "$twin/wineserver")" = wine-AbCdEf ] ||
    fail "slot $n: the name of the servers' folder is not kept as Wine wants it (read-only, the same name)"
  [ "$(readlink "$twin/dosdevices/c:")" = ../drive_c ] && [ "$(readlink "$twin/dosdevices/z:")" = / ] ||
    fail "slot $n: the drives are missing"
  left=$(cd "$twin" && ls -A | grep -v -x -e drive_c -e dosdevices -e system.reg -e user.reg -e userdef.reg \
         -e .update-timestamp -e wineserver -e .project-ready)
  [ -z "$left" ] || fail "slot $n: holds what is not part of a prefix: $left"
done
[ ! -e "$headless.slot1.part" ] || fail "a half-made twin was left behind"

# --- an entry whose slot cannot be made says why -----------------------------
broken=$work/broken
mkdir -p "$broken/wineprefix"
touch "$broken/wineprefix/.project-ready"   # marked made, but Wine's files are missing
rc=0
out=$(BUILD_DIR=$broken CTEST_RESOURCE_GROUP_0_WINEPREFIX=id:3,slots:1 \
      "$top/scripts/wine-env.sh" entry no-such-program.exe 2>&1) || rc=$?
[ $rc != 0 ] || fail "an entry whose slot cannot be made passed"
for said in "slot 3" "$broken/wineprefix.slot3" "linking Wine's files" "exit status" "drive_c"; do
  case "$out" in
    *"$said"*) ;;
    *) fail "an entry whose slot cannot be made does not say \"$said\"; it said: $out" ;;
  esac
done
[ ! -e "$broken/wineprefix.slot3.part" ] || fail "the half-made twin of slot 3 was left behind"

[ $failures = 0 ] && echo "all passed"
exit $((failures != 0))
