#!/usr/bin/env bash
# Sets up a Debian machine (packages), builds and runs the tests. Exits non-zero on any
# failure.
#
#   scripts/test.sh             builds build/ and runs every test with ctest, the server
#                               suite against a Firebird server of its own (servidor.sh)
#   scripts/test.sh --sanitize  the same tests in build-sanitize/, built with
#                               AddressSanitizer and UndefinedBehaviorSanitizer: any memory
#                               error, leak or undefined behaviour fails its test
#   scripts/test.sh --fuzz      builds the fuzz targets (fuzz/, clang and libFuzzer) in
#                               build-fuzz/ and runs each for Q582_FUZZ_SEGUNDOS (30)
#                               seconds from its seed corpus; any crash, leak or sanitizer
#                               report fails (the input is kept in build-fuzz/falhas/).
#                               The random seed is Q582_FUZZ_SEMENTE (1: much the same
#                               inputs run after run, so a CI failure means a change, not
#                               chance; 0 draws one, to explore further by hand)
#
# Q582_JOBS caps the parallel compile jobs (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/deps.sh"
source "$root/scripts/servidor.sh"

modo="${1:-}"
case "$modo" in
  "" | --sanitize | --fuzz) ;;
  *) echo "uso: $0 [--sanitize | --fuzz]" >&2; exit 2 ;;
esac

q582_install_packages

# ctest over a build tree, with the tests' own Firebird server running (stopped on any
# way out).
roda_ctest() {
  local pasta="$1"
  trap q582_servidor_para EXIT
  trap 'exit 130' INT TERM
  q582_servidor_inicia
  local inicio=$SECONDS
  (cd "$root/$pasta" && ctest -j "$(nproc)" --output-on-failure --timeout 900)
  echo "tempo: $pasta testes $((SECONDS - inicio)) s"
  q582_servidor_para
}

# Every fuzz target of build-fuzz/ at once, each for `segundos` seconds: one target per
# folder of fuzz/corpus/, whose seeds are only read (what libFuzzer finds goes to
# build-fuzz/corpus/). A crash, leak, timeout or sanitizer report fails the run; its
# input is kept in build-fuzz/falhas/ (add it to fuzz/corpus/ once mended). Inputs are
# capped at 4096 bytes; a target whose faults need larger ones names its own libFuzzer
# options, one a line, in fuzz/<alvo>.opcoes (they come after the defaults, and the last
# value of an option is the one libFuzzer takes).
roda_fuzz() {
  local segundos="$1" pasta="$root/build-fuzz" alvo falhas=0 passaram=0
  local -A pids
  mkdir -p "$pasta/falhas"
  for alvo in $(ls "$root/fuzz/corpus"); do
    mkdir -p "$pasta/corpus/$alvo"
    local -a opcoes=()
    if [ -f "$root/fuzz/$alvo.opcoes" ]; then
      mapfile -t opcoes < <(grep -v '^[[:space:]]*\(#\|$\)' "$root/fuzz/$alvo.opcoes")
    fi
    "$pasta/fuzz/$alvo" -max_total_time="$segundos" -seed="${Q582_FUZZ_SEMENTE:-1}" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      "${opcoes[@]}" -print_final_stats=1 -artifact_prefix="$pasta/falhas/$alvo-" \
      "$pasta/corpus/$alvo" "$root/fuzz/corpus/$alvo" >"$pasta/$alvo.log" 2>&1 &
    pids[$alvo]=$!
  done
  for alvo in "${!pids[@]}"; do
    if wait "${pids[$alvo]}"; then
      passaram=$((passaram + 1))
      echo "fuzz $alvo: ok, $(sed -n 's/^stat::number_of_executed_units: *//p' "$pasta/$alvo.log") entradas"
    else
      falhas=$((falhas + 1))
      echo "fuzz $alvo: FALHOU (entrada em $pasta/falhas/)"
      tail -n 80 "$pasta/$alvo.log"
    fi
  done
  echo "fuzz: $passaram passed, $falhas failed"
  [ "$falhas" -eq 0 ]
}

case "$modo" in
  "")
    q582_build "$root" -DQ582_WERROR=ON
    roda_ctest build
    ;;

  --sanitize)
    # Only what the tests need: no benchmarks. At -O1, not the plain build's -O2: building
    # is nearly all of the CI time, and -O1 compiles faster with every check kept.
    q582_build_tree "$root" build-sanitize "" -DQ582_SANITIZE=ON -DQ582_WERROR=ON -DQ582_BENCH=OFF \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
    # halt_on_error also stops on the checks the build lets recover (float-cast-overflow).
    # intercept_tls_get_addr=0: this runtime misreads the thread-local blocks of libraries
    # loaded at run time (the Firebird engine), and its leak checker then dies now and
    # then at exit, after the test passed, with "Tracer caught signal 11".
    export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1:strict_init_order=1:intercept_tls_get_addr=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0"
    roda_ctest build-sanitize
    ;;

  --fuzz)
    # Line tables only (-g1): enough for the stacks of a report.
    q582_build_tree "$root" build-fuzz q582_fuzz -DCMAKE_CXX_COMPILER=clang++ -DQ582_FUZZ=ON -DQ582_BENCH=OFF \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
    roda_fuzz "${Q582_FUZZ_SEGUNDOS:-30}"
    ;;
esac
