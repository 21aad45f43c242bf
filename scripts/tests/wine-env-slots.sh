#!/usr/bin/env bash
# The slot prefixes of scripts/wine-env.sh, on a stand-in headless prefix:
# twins made while the headless prefix's server and services change its
# folder, starting a twin's server and services (Wine's server runs, stand-ins
# take Wine's programs' place), and an entry whose slot cannot be made or
# whose slot's lock cannot be opened.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
script=$top/scripts/wine-env.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/wine-env-slots.XXXXXX")
real_wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x /usr/lib/wine/wineserver64 ] && real_wineserver=/usr/lib/wine/wineserver64
writer=
cleanup() {
  [ -z "$writer" ] || kill "$writer" 2>/dev/null
  wait 2>/dev/null
  # The servers (and services) of any prefix here that was started.
  local p
  for p in "$work"/wineprefix.slot* "$work"/*/wineprefix.slot*; do
    [ -d "$p" ] && WINEPREFIX=$p "$real_wineserver" -k </dev/null >/dev/null 2>&1
  done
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
# Each twin is made as an entry makes it, in a shell that ends at the first
# step that fails; side by side.
twins=20
BUILD_DIR=$work bash -c '
  set -e; source "$1"
  pids=()
  for n in $(seq "$2"); do
    (slot=$n; export WINEPREFIX=$headless.slot$n; make_slot_prefix) >"$headless.twin$n.log" 2>&1 &
    pids+=($!)
  done
  for n in $(seq "$2"); do
    if wait "${pids[n - 1]}"; then echo "made slot $n"; else echo "slot $n: $(cat "$headless.twin$n.log")"; fi
  done' _ "$script" $twins >"$work/twins.log" 2>&1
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
  for f in system.reg user.reg userdef.reg; do
    [ -f "$twin/$f" ] && ! [ "$twin/$f" -ef "$headless/$f" ] || fail "slot $n: $f is not a file of its own"
  done
  [ "$(cat "$twin/.update-timestamp")" = 1700000000 ] || fail "slot $n: Wine's update mark is missing"
  [ "$(stat -c %a "$twin/wineserver")" = 400 ] && [ "$(cat "$twin/wineserver")" = wine-AbCdEf ] ||
    fail "slot $n: the name of the servers' folder is not kept as Wine wants it (read-only, the same name)"
  [ "$(readlink "$twin/dosdevices/c:")" = ../drive_c ] && [ "$(readlink "$twin/dosdevices/z:")" = / ] ||
    fail "slot $n: the drives are missing"
  left=$(cd "$twin" && ls -A | grep -v -x -e drive_c -e dosdevices -e system.reg -e user.reg -e userdef.reg \
         -e .update-timestamp -e wineserver -e .project-ready)
  [ -z "$left" ] || fail "slot $n: holds what is not part of a prefix: $left"
done
[ ! -e "$headless.slot1.part" ] || fail "a half-made twin was left behind"

# --- starting a twin's server and services -----------------------------------
# Wine's server itself, in a stand-in that can play another program starting
# a server of its own (not persistent) just before, or a server that cannot
# start; Wine's programs are a stand-in whose wineboot can fail.
mkdir -p "$work/bin"
cat >"$work/bin/wineserver" <<END
#!/bin/sh
case "\$1:\$STAND_IN" in
  -p:other-server) "$real_wineserver" ;;
  -p:no-server) echo "wineserver: cannot make the server's folder: Permission denied" >&2; exit 1 ;;
esac
exec "$real_wineserver" "\$@"
END
cat >"$work/bin/wine" <<'END'
#!/bin/sh
case "$1:$STAND_IN" in
  wineboot:no-services) echo "wine: could not load kernel32.dll, status c0000135" >&2; exit 1 ;;
esac
END
chmod +x "$work/bin/wineserver" "$work/bin/wine"
# slot | stand-in | exit status of boot | what it says, texts split by ";" (empty: nothing)
cases='1|other-server|0|
2|no-server|1|slot 2 (;starting its wineserver failed: wineserver -p (exit status 1): no server runs for it;cannot make the server'"'"'s folder: Permission denied
3|no-services|0|slot 3 (;starting Wine'"'"'s services (wineboot) failed (exit status 1);kernel32.dll, status c0000135'
while IFS='|' read -r n stand_in want_rc want_said; do
  STAND_IN=$stand_in BUILD_DIR=$work bash -c 'set -e; source "$1"; slot=$2
      export WINEPREFIX=$headless.slot$2; wineserver=$3/wineserver; wine=$3/wine; boot' \
    _ "$script" "$n" "$work/bin" >"$work/boot$n.log" 2>&1 </dev/null &
  echo $! >"$work/boot$n.pid"
done <<<"$cases"
while IFS='|' read -r n stand_in want_rc want_said; do
  rc=0
  wait "$(cat "$work/boot$n.pid")" || rc=$?
  out=$(cat "$work/boot$n.log")
  [ $rc = "$want_rc" ] || fail "boot ($stand_in): exit status $rc, want $want_rc; it said: $out"
  [ -n "$want_said" ] || [ -z "$out" ] || fail "boot ($stand_in) said: $out"
  IFS=';' read -r -a texts <<<"$want_said"
  for said in "${texts[@]}"; do
    case "$out" in
      *"$said"*) ;;
      *) fail "boot ($stand_in) does not say \"$said\"; it said: $out" ;;
    esac
  done
  WINEPREFIX=$headless.slot$n "$real_wineserver" -k </dev/null >/dev/null 2>&1
done <<<"$cases"

# --- an entry whose slot cannot be made says why -----------------------------
broken=$work/broken
mkdir -p "$broken/wineprefix"
touch "$broken/wineprefix/.project-ready"   # marked made, but Wine's files are missing
rc=0
out=$(BUILD_DIR=$broken CTEST_RESOURCE_GROUP_0_WINEPREFIX=id:3,slots:1 \
      "$script" entry no-such-program.exe 2>&1) || rc=$?
[ $rc != 0 ] || fail "an entry whose slot cannot be made passed"
for said in "slot 3" "$broken/wineprefix.slot3" "linking Wine's files" "exit status" "drive_c"; do
  case "$out" in
    *"$said"*) ;;
    *) fail "an entry whose slot cannot be made does not say \"$said\"; it said: $out" ;;
  esac
done
[ ! -e "$broken/wineprefix.slot3.part" ] || fail "the half-made twin of slot 3 was left behind"

# --- an entry whose slot's lock cannot be opened says why ---------------------
# (the build tree it names is not there)
rc=0
out=$(BUILD_DIR=$work/no-such-tree CTEST_RESOURCE_GROUP_0_WINEPREFIX=id:4,slots:1 \
      "$script" entry no-such-program.exe 2>&1) || rc=$?
[ $rc != 0 ] || fail "an entry whose slot's lock cannot be opened passed"
for said in "taking slot 4 failed" "$work/no-such-tree/wineprefix.slot4.lock cannot be opened" \
    "No such file or directory"; do
  case "$out" in
    *"$said"*) ;;
    *) fail "an entry whose slot's lock cannot be opened does not say \"$said\"; it said: $out" ;;
  esac
done

[ $failures = 0 ] && echo "all passed"
exit $((failures != 0))
