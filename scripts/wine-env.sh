#!/usr/bin/env bash
# The project's Wine environment: a private prefix in the build tree and no
# debug output. Two prefixes: the headless one (null graphics driver) for the
# tests, and with --x11 its twin that draws through the X server, for pictures
# and for people.
#   wine-env.sh [--x11] boot          make the prefix once, start a persistent wineserver
#   wine-env.sh [--x11] run EXE ARGS  run a Windows program
#   wine-env.sh entry EXE ARGS        run a test program as a ctest entry, in a prefix of its own
#                                     (ctest's emulator)
#   wine-env.sh [--x11] stop          end the wineserver (the headless one: and those of its slot twins)
#   wine-env.sh [--x11] running       succeeds when the prefix's wineserver runs
# A run in the X11 prefix boots it at its start and stops it at its end.
#
# A prefix is always made and started with Wine's own DLLs only: a caller's
# overrides (the stand-in hid and setupapi, say) name DLLs that lie beside the
# programs under test, not beside Wine's set-up programs and services. They
# apply to `run` and `entry` alone.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
x11=0
if [ "${1:-}" = --x11 ]; then x11=1; shift; fi
# Always the build tree's own prefixes, never one of the caller's: a prefix
# found half made is removed and made again.
headless=$build/wineprefix
# A ctest entry runs in a slot's twin of the headless prefix (its number in
# $slot, set by take_slot), with a server of its own: one server for every
# test side by side is where they would queue, and tests that drive the
# programs would meet each other's windows and files.
slot=
if [ $x11 = 1 ]; then
  export WINEPREFIX=$build/wineprefix-x11
else
  export WINEPREFIX=$headless
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
plain_overrides="mscoree,mshtml="
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-$plain_overrides}
wine=$(command -v wine64 || command -v wine)
[ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x /usr/lib/wine/wineserver64 ] && wineserver=/usr/lib/wine/wineserver64

# The command line of this prefix's running server (empty when none runs):
# the server works in a folder named after the prefix's device and inode.
# The walk reads each process's name with a shell built-in and looks further
# only at servers: a run looks while the suite's other programs start, and a
# process started per entry of /proc costs more than many a test.
server_command() {
  local dir p comm
  dir=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
  for p in /proc/[0-9]*; do
    comm=
    read -r comm 2>/dev/null <"$p/comm" || continue
    case "$comm" in wineserver*) ;; *) continue ;; esac
    case "$(readlink "$p/cwd" 2>/dev/null)" in
      */"$dir") tr '\0' ' ' <"$p/cmdline" 2>/dev/null; return ;;
    esac
  done
}

# Wine's own fonts (the set-up installs them) hold the glyphs of the title
# bars' buttons and the symbol fonts; this Wine build looks for them beside its
# data folder instead of in it, so the prefix names the folder.
# Sets wine_fonts_value to that folder as a Windows path (empty without them).
find_wine_fonts() {
  local dir
  dir=$(cd "$(dirname "$(readlink -f "$wine")")/../../share/wine/fonts" 2>/dev/null && pwd || true)
  wine_fonts_value=
  if [ -n "$dir" ] && [ -f "$dir/marlett.ttf" ]; then wine_fonts_value="Z:${dir//\//\\}"; fi
}

# The steps of making or starting a prefix, each with its output kept in
# $prep_log: a step that fails says what was being done ($prep_subject), which
# step failed and why, runs $prep_undo (which removes what was half made) and
# ends the script.
prep_log=
prep_subject=
prep_undo=
begin_steps() {
  prep_subject=$1 prep_undo=${2:-}
  if ! prep_log=$(mktemp "${TMPDIR:-/tmp}/wine-prefix.XXXXXX"); then
    echo "wine-env: $prep_subject failed: no file for its output could be made in ${TMPDIR:-/tmp}" >&2
    exit 1
  fi
}
end_steps() {
  rm -f "$prep_log"
  prep_log=
}
prep_step() {
  local what=$1; shift
  local rc=0
  : >"$prep_log"
  WINEDLLOVERRIDES=$plain_overrides "$@" </dev/null >>"$prep_log" 2>&1 || rc=$?
  [ $rc = 0 ] && return 0
  step_failed "$what (exit status $rc)"
}
step_failed() {
  echo "wine-env: $prep_subject failed: $1" >&2
  say_step_output
  [ -z "$prep_undo" ] || $prep_undo
  end_steps
  exit 1
}
say_step_output() {
  if [ -s "$prep_log" ]; then
    echo "wine-env: its output:"
    tail -n 20 "$prep_log" | sed 's/^/  /'
  fi >&2
}

# Copies a file, with its mode, through one opening of it: the headless
# prefix's server saves its registry by renaming a new file over the old one,
# and cp, which looks at a file by its name before it opens it, gives up when
# that happens in between. The opened file stays the same one (old or new,
# whole: the server writes a new file before it renames it).
copy_opened_file() {
  cp --preserve=mode /dev/fd/3 "$2" 3<"$1"
}

# A half-made prefix is removed: the next run makes it again.
remove_half_made_prefix() {
  echo "wine-env: removing the half-made prefix; the next run makes it again" >&2
  "$wineserver" -k </dev/null >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}

make_prefix() {
  if [ $x11 = 1 ] && [ -z "${DISPLAY:-}" ]; then
    echo "wine-env: the X11 prefix is made on a display; DISPLAY is not set" >&2
    exit 1
  fi
  # No ready mark: whatever lies there is a half-made prefix of an earlier,
  # interrupted attempt. Start again from nothing.
  "$wineserver" -k </dev/null >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  begin_steps "making the Wine prefix $WINEPREFIX" remove_half_made_prefix
  prep_step "starting the wineserver" "$wineserver" -p
  prep_step "the first boot (wineboot --init)" "$wine" wineboot --init
  if [ $x11 = 0 ]; then
    prep_step "choosing the null graphics driver" \
      "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
  else
    # Tahoma, which the dialog font maps to, has no Chinese glyphs: link the
    # CJK font the set-up installs (the data sender's texts are Chinese).
    for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2"; do
      prep_step "linking the CJK font to $face" \
        "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f
    done
  fi
  if [ -n "$wine_fonts_value" ]; then
    prep_step "naming the folder of Wine's own fonts" \
      "$wine" reg add 'HKCU\Software\Wine\Fonts' /v Path /d "$wine_fonts_value" /f
  fi
  # A crashing program ends at once instead of waiting in the debugger.
  prep_step "turning the crash debugger off" \
    "$wine" reg add 'HKCU\Software\Wine\DllOverrides' /v winedbg.exe /d '' /f
  # Ending the server saves the registry.
  "$wineserver" -k </dev/null >/dev/null 2>&1 || true
  "$wineserver" -w </dev/null >/dev/null 2>&1 || true
  end_steps
  touch "$WINEPREFIX/.project-ready"
}

# A slot's twin of the headless prefix: Wine's files are shared (hard links;
# nothing writes them), the registry, which the server rewrites, is a copy.
# The twin is put together from those parts, not copied whole: the headless
# prefix's own folder changes while its server runs (it saves the registry
# through a temporary file beside it, and its services make the ports in
# dosdevices again at each start), and a copy that lists a file which is gone
# when its turn comes fails.
make_slot_prefix() {
  if [ ! -f "$headless/.project-ready" ]; then
    echo "wine-env: slot $slot: the headless prefix $headless is not made yet (wine-env.sh boot makes it)" >&2
    exit 1
  fi
  local part=$WINEPREFIX.part f
  begin_steps "slot $slot: making its prefix $WINEPREFIX" remove_half_made_slot_prefix
  "$wineserver" -k </dev/null >/dev/null 2>&1 || true
  prep_step "removing what an earlier attempt left" rm -rf "$WINEPREFIX" "$part"
  prep_step "making its folders" mkdir -p "$part/dosdevices"
  prep_step "linking Wine's files (drive_c)" cp -al "$headless/drive_c" "$part/drive_c"
  # The drives; the ports are made by the slot's own services.
  prep_step "copying the drives" cp -P "$headless"/dosdevices/?: "$part/dosdevices/"
  # The registry and Wine's update mark, and (Debian's Wine) the file that
  # names the servers' folder under /tmp: as it stands, read-only, a file of
  # its own.
  for f in system.reg user.reg userdef.reg .update-timestamp wineserver; do
    if [ -f "$headless/$f" ]; then
      prep_step "copying $f" copy_opened_file "$headless/$f" "$part/$f"
    fi
  done
  prep_step "marking it a twin of the headless prefix" ln "$headless/.project-ready" "$part/.project-ready"
  prep_step "putting it in place" mv -T "$part" "$WINEPREFIX"
  end_steps
}

remove_half_made_slot_prefix() {
  echo "wine-env: removing the half-made prefix; the slot's next entry makes it again" >&2
  rm -rf "$WINEPREFIX.part"
}

# Takes a slot for this entry, and holds its lock (on descriptor 9) until the
# entry ends: the slot ctest gave it from the resource "wineprefix" (test.sh
# lists them), when that is free, else the first free slot. So entries share
# no prefix whoever started them: a ctest started by hand or by an IDE, with
# no slots of its own, or two runs in one tree at once.
take_slot() {
  local given= n i=0
  if [ -n "${CTEST_RESOURCE_GROUP_0_WINEPREFIX:-}" ]; then
    given=${CTEST_RESOURCE_GROUP_0_WINEPREFIX#id:}
    given=${given%%,*}
  fi
  while :; do
    if [ -n "$given" ]; then n=$given; given=; else i=$((i + 1)); n=$i; fi
    if ! { exec 9>>"$headless.slot$n.lock"; } 2>/dev/null; then
      echo "wine-env: taking slot $n failed: its lock $headless.slot$n.lock cannot be opened" \
        "($(touch "$headless.slot$n.lock" 2>&1 || true))" >&2
      exit 1
    fi
    if flock -n 9; then
      slot=$n
      return
    fi
  done
}

# The slot's prefix is a twin of the headless prefix as it stands (one made
# again since is a new one).
slot_prefix_current() {
  [ "$WINEPREFIX/.project-ready" -ef "$headless/.project-ready" ]
}

boot() {
  find_wine_fonts
  if [ -n "$slot" ]; then
    slot_prefix_current || make_slot_prefix
  else
    [ -f "$WINEPREFIX/.project-ready" ] || make_prefix
  fi
  # Prefixes made before these settings were part of making one.
  if ! grep -q '"winedbg.exe"=""' "$WINEPREFIX/user.reg" 2>/dev/null; then
    WINEDLLOVERRIDES=$plain_overrides "$wine" reg add 'HKCU\Software\Wine\DllOverrides' \
      /v winedbg.exe /d '' /f </dev/null >/dev/null 2>&1 || true
  fi
  if [ -n "$wine_fonts_value" ] && ! grep -qF "\"Path\"=\"${wine_fonts_value//\\/\\\\}\"" "$WINEPREFIX/user.reg" 2>/dev/null; then
    WINEDLLOVERRIDES=$plain_overrides "$wine" reg add 'HKCU\Software\Wine\Fonts' /v Path \
      /d "$wine_fonts_value" /f </dev/null >/dev/null 2>&1 || true
  fi
  # The X11 prefix's services draw on the display of the run that started
  # them: each run starts them afresh and ends them with `stop`.
  if [ $x11 = 1 ]; then
    "$wineserver" -k </dev/null >/dev/null 2>&1 || true
    "$wineserver" -w </dev/null >/dev/null 2>&1 || true
  fi
  # A server that a program started on its own ends soon after it, and the
  # next program to start one hands its pipes to the services, which keep
  # them open until the last program ends (ctest then waits for them): let
  # such a server end first.
  case "$(server_command)" in
    "") ;;
    *" -p ") ;;
    *) "$wineserver" -w </dev/null >/dev/null 2>&1 || true ;;
  esac
  # One persistent server, and Wine's services, started with no pipe
  # attached (they inherit the standard handles of whoever starts them
  # first) and without the caller's DLL overrides.
  # -p fails when a server runs already: what counts is that one runs, a
  # persistent one or one that a program started between the wait above and
  # here (the entry's programs then start one as it ends). One that ended
  # meanwhile is started again; one that is ending still holds the prefix's
  # lock for a moment (-p then fails with nothing left to find): a few tries,
  # a short pause apart (seen once on a machine's very first Wine run).
  begin_steps "$(prefix_name): starting its wineserver"
  local rc tries=0
  while :; do
    rc=0
    : >"$prep_log"
    WINEDLLOVERRIDES=$plain_overrides "$wineserver" -p </dev/null >>"$prep_log" 2>&1 || rc=$?
    [ -z "$(server_command)" ] || break
    tries=$((tries + 1))
    [ $tries -lt 5 ] || step_failed "wineserver -p (exit status $rc): no server runs for it"
    sleep 0.5
  done
  rc=0
  : >"$prep_log"
  # (The services keep the output file: what the caller's debug channels
  # would say there is not seen.)
  WINEDEBUG=-all WINEDLLOVERRIDES=$plain_overrides "$wine" wineboot </dev/null >>"$prep_log" 2>&1 || rc=$?
  # The programs may run without the services; said for when they fail.
  if [ $rc != 0 ]; then
    echo "wine-env: $(prefix_name): starting Wine's services (wineboot) failed (exit status $rc)" >&2
    say_step_output
  fi
  end_steps
}

# The prefix in a message: a slot's with its number.
prefix_name() {
  if [ -n "$slot" ]; then echo "slot $slot ($WINEPREFIX)"; else echo "the prefix $WINEPREFIX"; fi
}

# Sourced (by the script's tests), it only defines the functions above.
if [ "${BASH_SOURCE[0]}" != "$0" ]; then return 0; fi

cmd=${1:-}; shift || true
case "$cmd" in
  boot)
    boot
    ;;
  run)
    exec "$wine" "$@"
    ;;
  entry)
    if [ $x11 = 1 ]; then echo "wine-env: a ctest entry runs headless" >&2; exit 2; fi
    take_slot
    export WINEPREFIX=$headless.slot$slot
    # The slot's lock is this script's alone: not handed on to the programs,
    # the server or the services, which would keep the slot taken after the
    # entry. The making of a slot's prefix removes what lies there: it
    # happens under the lock too.
    # A slot's prefix is made and started at its first entry, the way the
    # wine_server test starts the headless one.
    case "$(slot_prefix_current && server_command)" in
      *" -p ") ;;
      *) (boot) 9>&- ;;
    esac
    rc=0
    "$wine" "$@" 9>&- || rc=$?
    exit $rc
    ;;
  stop)
    "$wineserver" -k </dev/null >/dev/null 2>&1 || true
    # The headless prefix's twins, which the tests leave running.
    if [ $x11 = 0 ]; then
      for p in "$headless".slot*; do
        [ -d "$p" ] && WINEPREFIX=$p "$wineserver" -k </dev/null >/dev/null 2>&1 || true
      done
    fi
    ;;
  running)
    [ -d "$WINEPREFIX" ] && [ -n "$(server_command)" ]
    ;;
  *)
    echo "usage: $0 [--x11] boot|run EXE [ARGS]|stop|running, or $0 entry EXE [ARGS]" >&2; exit 2;;
esac
