# Sourced by the scripts that run a test under strace: says why and exits 77
# (ctest: skipped) where tracing cannot run, and keeps LeakSanitizer, which
# cannot run under a tracer, out of the way. `$1` names the caller.
if ! command -v strace >/dev/null; then
    echo "$1: strace is not installed (tools/setup.sh installs it)" >&2
    exit 77
fi
if ! strace -f -o /dev/null true 2>/dev/null; then
    echo "$1: this machine does not allow tracing" >&2
    exit 77
fi
# The same binary is checked for leaks where ctest runs it untraced.
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
