#!/usr/bin/env bash
# Long random play under ASan and UBSan, after `./test --sanitize journey.monkey_lobby` has built the driver:
#
#   scripts/random_play.sh [--steps N] [--burst K] [--level L] [--name NAME] [--guild GUILD] [--faulty ONE_IN]
#                          [--screen SHAPE] [--shots EVERY] [--jobs J] [--build DIR] SEED...
#
# Plays journey.monkey_lobby with N random taps (20,000 unless given) for each seed, J at a time (2 unless given),
# each ending with `back-to-battle`. The taps come as lines of `monkey K` (10 unless given; `--burst N` plays one line), so
# that the layout check looks at the screens they pass through, not only the last: a finding fails the seed's run
# and is named below it. One seed and one burst size replay the same taps. With --level, the new character is first
# raised to level L, as a player who has played a while, so that the town's every entry is open; --name names the
# new character (Aria unless given), as a long name would be seen. --guild has the character, once raised (to the
# guild's level at least), found a guild of that name and lead it, so that the guild's pages are tapped too: no
# random tap joins one, as a guild takes an applicant only once its officers accept. Runs from a copy of the driver, so that builds may
# go on meanwhile. With --faulty, one request in ONE_IN is dropped, cut, garbled, stalled or answered 500, from the
# town's first tap on, once the character is made and raised as asked; the link mends before the last
# `back-to-battle`, which must then reach the battle with nothing in flight. The failed requests' errors and the cut replies' warnings are allowed, as in
# the fault journeys; the tables' first reply is cut and the package manifest's first request stalls, so that
# those warnings, which the later faults may bring, always come. Each seed leaves DIR/random-play/seed_SEED.log
# (DIR is build-sanitize, under ASan and UBSan, unless --build names another build), with every tap named; a line per seed says how it ended.
# One run a DIR at a time: another is refused while it plays; a folder with links to DIR's bin/ and content/ serves
# as the other's DIR. --screen plays on `tall` (1080x2400, whose layout findings fail the run, as the suite's tall
# runs do), `landscape` (1600x900, where they are only printed) or any WxH. With --shots, a picture of the screen is kept every EVERY taps (at the end of
# the burst that reaches them) as DIR/random-play/seed_SEED/tap_N.png, for what no check reads: a wrong figure, a
# tip over a row's words. A layout finding names the taps after which it was first seen.
set -euo pipefail
cd "$(dirname "$0")/.."
steps=20000
burst=10
level=
faulty=
name=
guild=
jobs=2
shots=
build=build-sanitize
screen=()
while [[ ${1:-} == --* ]]; do
  case $1 in
    --steps) steps=$2 ;;
    --burst) burst=$2 ;;
    --level) level=$2 ;;
    --faulty) faulty=$2 ;;
    --name) name=$2 ;;
    --guild) guild=$2 ;;
    --jobs) jobs=$2 ;;
    --shots) shots=$2 ;;
    --build) build=$2 ;;
    --screen)
      case $2 in
        tall) screen=(--screen 1080x2400 --layout fail) ;;
        landscape) screen=(--screen 1600x900) ;;
        *) screen=(--screen "$2") ;;
      esac
      ;;
    *) sed -n '2,/^set/s/^# \?//p' "$0" && exit 2 ;;
  esac
  shift 2
done
(($# && steps > 0 && burst > 0 && jobs > 0 && ${shots:-1} > 0)) || { sed -n '2,/^set/s/^# \?//p' "$0" && exit 2; }

# A wrong --build would otherwise end on a bare redirect or copy error.
[[ -d $build ]] || { echo "random_play.sh: no build folder $build; build the driver first or name one with --build" >&2 && exit 2; }
[[ -x $build/bin/tavu-playtest ]] || {
  echo "random_play.sh: $build holds no bin/tavu-playtest; build it with ./test --sanitize journey.monkey_lobby" >&2 && exit 2
}
out=$(realpath -m "$build/random-play")
# One run a build: another's start would empty the folder that this one plays in and leave it no log. The lock
# goes with the plays, which hold it until the last ends.
exec 9>"$build/random-play.lock"
flock -n 9 || {
  echo "random_play.sh: another random play runs from $build; give this one another --build," \
    "a folder with links to that one's bin/ and content/" >&2
  exit 1
}
rm -rf "$out"
mkdir -p "$out/bin"
cp "$build/bin/tavu-playtest" "$out/bin/"
cp -r "$build/content" "$out/"
# The raise comes before the town is tapped, and whatever it brings up is closed as a player would. The faults
# start after it, so that the character is made and raised as asked.
raise=
[[ -z $level ]] || raise="gm GMSetLevel $level\nwait 3\nback-to-battle\n"
# Founded as the guild's gallery founds one, with the diamonds of its price given first, so that the character
# keeps those it had.
[[ -z $guild ]] || raise+="gm AddItem 2,200\nsend GuildCreate($guild,)\nwait-panel GuildMain\nback-to-battle\n"
[[ -z $faulty ]] || raise+="break-link\n"
# The bursts go through a file: 20,000 steps of one tap each are too many lines for one sed argument.
# A shot's path is the run's own folder, which each seed plays in.
for ((done = 0; done < steps; )); do
  ((taps = steps - done < burst ? steps - done : burst, done += taps))
  echo "monkey $taps"
  [[ -z $shots ]] || (((done - taps) / shots == done / shots)) || echo "shot tap_$done.png"
done >"$out/bursts"
[[ -z $faulty ]] || printf '%s\n' mend-link expect-idle-link >>"$out/bursts"
faults=
[[ -z $faulty ]] ||
  faults="faulty-link $faulty drop,500,cut,garble,stall\nnext-fault GetPrototypeStorage cut\nnext-fault Android stall\n\
expect-error failed\nexpect-warning DeCompress\n\
expect-warning The package manifest didn't come\nmend-link\n"
sed -e "/^monkey /{r $out/bursts" -e 'd}' -e "s/^tap CommonBottom 1 0$/$raise&/" \
  -e "s/^new-character$/$faults&${name:+ $name}/" tests/journeys/lobby/monkey_lobby.play >"$out/random_play.play"

# Every report stops the run, with a symbolised stack (named afterwards if the symbolizer can't start at exit).
symbolizer=$(command -v llvm-symbolizer)
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:external_symbolizer_path=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:external_symbolizer_path=$symbolizer

play() {
  local started=$SECONDS status=0 screen
  read -ra screen <<<"$screen_words"
  mkdir -p "$out/seed_$1"
  (cd "$out/seed_$1" && nice -n 10 "$out/bin/tavu-playtest" "${screen[@]}" --verbose --seed "$1" \
    "$out/random_play.play" >"$out/seed_$1.log" 2>&1) || status=$?
  rmdir --ignore-fail-on-non-empty "$out/seed_$1"
  python3 scripts/symbolize_report.py "$out/bin/tavu-playtest" "$out/seed_$1.log"
  # A finding names the line after which it was first seen; the taps played by then are what replays it.
  local findings
  findings=$(awk '
    FNR == NR { taps += $1 == "monkey" ? $2 : 0; by[FNR] = taps; next }
    /^layout: / {
      if (match($0, /first after [0-9]+: monkey /)) $0 = $0 " (by tap " by[substr($0, RSTART + 12, RLENGTH - 21) + 0] ")"
      print "  " $0
    }' "$out/random_play.play" "$out/seed_$1.log")
  # One write a seed, so that the seeds' lines don't interleave.
  printf '%s\n' "seed $1: exit status $status after $((SECONDS - started)) s, \
$(grep -c '^info: monkey: ' "$out/seed_$1.log") taps" ${findings:+"$findings"}
}
export -f play
export out
# An array can't be exported: it goes as a word list, rebuilt in each run's shell.
export screen_words="${screen[*]}"
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'play {}'
