# Sourced by the checks whose tool drives the app to its screens and writes each screen's grab
# and the boxes of its parts ("<name> x y w h" lines in <screen>.probes).

# build_tool NAME: builds the tool in the test build and sets $tool to it.
build_tool() {
  cmake --build "$build" --target "$1" >/dev/null
  tool=$(find "$build/tests/e2e" -type f -name "$1" -perm -u+x | head -n 1)
  [ -x "$tool" ] || { echo "FAIL: $1 was not built"; exit 1; }
}

# run_screens LABEL WHAT: runs $tool under Xvfb in the three languages at 1280x720 and 844x390
# (TOOL_TIMEOUT seconds each, 300 unless set), then the script's own check <dir> <width> <height>
# on what each run wrote.
run_screens() {
  local label=$1 what=$2 locale size w h name
  for locale in ka_GE en_US ru_RU; do
    for size in 1280x720 844x390; do
      w=${size%x*} h=${size#*x} name="$locale-$size"
      if ! timeout "${TOOL_TIMEOUT:-300}" xvfb-run -a -s "-screen 0 ${size}x24" "$tool" --locale "$locale" \
        --size "$size" --out "$shots/$name" >"$work/$name.log" 2>&1; then
        echo "FAIL: the $name run did not reach its screens"
        grep -E "FAIL|ERROR|runtime error" "$work/$name.log" | head -20
        exit 1
      fi
      if ! check "$shots/$name" "$w" "$h"; then
        echo "FAIL: $name"
        exit 1
      fi
      echo "$label $name: $what"
    done
  done
}
