#!/usr/bin/env bash
# Makes every screenshot the end-to-end tests take (each test's scripted --offscreen run, see
# docs/screenshots.md) into one folder, by running the e2e tests with VK_SHOTS_OUT set.
#   scripts/make_screenshots.sh [FOLDER]           the pictures into FOLDER (default: a new temporary one)
#   scripts/make_screenshots.sh --update           ... and copies them over docs/screenshots
#   scripts/make_screenshots.sh --check            ... and compares them with docs/screenshots:
#       a picture differs when its size differs or a pixel has a channel more than 2 apart
#       (tools/compare_shots); exit 1 on any differing or missing committed picture.
# Pictures in docs/screenshots that no test makes (the ones taken by hand) are left alone, and
# mypage_web_* (they show the run's scratch folder) are made but not compared.
#   scripts/make_screenshots.sh --text-size 150 [--update]   the set at that text size
#   scripts/make_screenshots.sh --theme dark [--update]      the set in the dark theme
#       Every run gets that display setting (Display.txt in its storage folder); --update copies
#       the set into docs/screenshots/text150 (Korean, English, Russian) or docs/screenshots/dark
#       (Korean, Vietnamese). Tests that check the default look may fail in these runs; the
#       pictures are made all the same. These sets are not compared by --check.
# Needs the release build (scripts/setup.sh or ./test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=make
out=""
display=""
set_name=""
set_languages=""
while (($#)); do
  case "$1" in
    --update) mode=update ;;
    --check) mode=check ;;
    --text-size)
      case "${2:-}" in 125|150) ;; *) echo "--text-size takes 125 or 150" >&2; exit 2 ;; esac
      display="${display:+$display$'\n'}text-size $2"; set_name="text$2"; set_languages="kor eng rus"; shift ;;
    --theme)
      [[ "${2:-}" == dark ]] || { echo "--theme takes dark" >&2; exit 2; }
      display="${display:+$display$'\n'}theme dark"; set_name="dark"; set_languages="kor vnm"; shift ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) out="$1" ;;
  esac
  shift
done
if [[ -n "$display" && "$mode" == check ]]; then
  echo "--check compares the default set only" >&2
  exit 2
fi

cmake --build --preset release -j 4 --target vkbusiness e2e_tests compare_shots >/dev/null
if [[ -z "$out" ]]; then
  out="$(mktemp -d "${TMPDIR:-/tmp}/vk_shots_XXXXXX")"
  [[ "$mode" == make ]] || trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
rm -f "$out"/*.png

# Every test of e2e_tests (its suites as ctest names them): a picture any of them leaves in its
# docs/screenshots is one of the documentation's.
# The chapter walks photograph nothing: they are left to the suite.
suites=$(build/release/tests/e2e_tests --gtest_list_tests | sed -n 's/^\([A-Za-z0-9_/]*\)\.$/\1/p' |
  grep -v '/CourseWalkE2e$' | paste -sd'|')
if ! VK_SHOTS_DISPLAY="$display" VK_SHOTS_OUT="$out" ctest --preset release -R "^($suites)\\." -j 4 --output-on-failure >"$out/ctest.log" 2>&1; then
  if [[ -z "$display" ]]; then
    tail -40 "$out/ctest.log" >&2
    echo "make_screenshots: e2e tests failed (log: $out/ctest.log)" >&2
    exit 1
  fi
  echo "make_screenshots: some e2e tests check the default look and failed with this setting (log: $out/ctest.log)" >&2
fi
if [[ -n "$display" ]]; then
  # Only the set's languages are kept.
  for shot in "$out"/*.png; do
    lang="${shot%.png}"; lang="${lang##*_}"
    [[ " $set_languages " == *" $lang "* ]] || rm -f "$shot"
  done
fi
count=$(find "$out" -maxdepth 1 -name '*.png' | wc -l)
echo "make_screenshots: $count pictures in $out"

case "$mode" in
  update)
    if [[ -n "$display" ]]; then
      mkdir -p "docs/screenshots/$set_name"
      rm -f "docs/screenshots/$set_name"/*.png
      rm -f "$out"/mypage_web_*.png
      cp "$out"/*.png "docs/screenshots/$set_name/" && echo "make_screenshots: docs/screenshots/$set_name updated"
    else
      cp "$out"/*.png docs/screenshots/ && echo "make_screenshots: docs/screenshots updated"
    fi ;;
  check)
    # The web-picture step shows where the picture was fetched from and stored: the run's own
    # scratch folder, another on every run. Those pictures are made and updated, not compared.
    rm -f "$out"/mypage_web_*.png
    hand=0
    for shot in docs/screenshots/*.png; do [[ -e "$out/$(basename "$shot")" ]] || hand=$((hand + 1)); done
    echo "make_screenshots: $hand committed pictures no test makes (made by hand) are not compared"
    build/release/tools/compare_shots "$out" docs/screenshots ;;
esac
