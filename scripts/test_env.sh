# The environment the suite runs in, sourced by scripts/test.sh and
# scripts/rounds.sh (run from the source folder).
# Wine turns file names into Windows names through the locale's code set,
# and the Windows tests hand it names outside ASCII: a C locale would refuse
# them whatever locale the caller runs in.
export LC_ALL=C.UTF-8
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
