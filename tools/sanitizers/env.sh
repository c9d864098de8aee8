# Sanitizer settings for the suite built with -DQUORVEL_SANITIZE=ON (sourced by tools/test.sh;
# source it by hand to run single tests of build-asan/ the same way).
#
# Qt is not built with the sanitizers and has no frame pointers, so allocation stacks are
# recorded the slow (DWARF) way, 6 frames deep: deep enough for the suppressions of leaks that
# Qt keeps for itself (lsan.supp), cheap enough for the suite. new_delete_type_mismatch is off
# for a mismatch inside Qt WebEngine's own code; our code cannot make one without
# -Wdelete-non-virtual-dtor, an error in our build, saying so.
_quorvel_sanitizers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=6:new_delete_type_mismatch=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:halt_on_error=1:detect_odr_violation=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$_quorvel_sanitizers/ubsan.supp"
export LSAN_OPTIONS="suppressions=$_quorvel_sanitizers/lsan.supp:print_suppressions=0"
unset _quorvel_sanitizers
