# Sourced by tools/sanitize.sh and tools/monkey.sh: how the sanitizer build
# runs. Any report stops the process with a failing exit code; leaks are
# checked at exit, minus the third-party caches listed in tools/lsan.supp.
# Qt is built without frame pointers: the slow unwinder gives the whole
# stack of an allocation, which the suppressions need to match; twelve
# frames reach them and keep the unwinding affordable. An allocation that
# cannot be served returns null as the C library's does (a damaged settings
# file may ask QSettings for gigabytes; the app must survive that).
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=0:allocator_may_return_null=1:fast_unwind_on_malloc=0:malloc_context_size=12
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export QT_QPA_PLATFORM=offscreen QT_QUICK_CONTROLS_STYLE=Material
