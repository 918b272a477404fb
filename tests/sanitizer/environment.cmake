# Read by CTest in the sanitized build before any test is listed or run: every program a test
# starts, the end-to-end tests' programs included, inherits these options. A report of any kind
# ends the program with exit code 66; a leak counts as a report, except the leaks that
# lsan.supp beside this file lays at the door of system libraries. Options already set by the
# caller come after ours and so win, for a closer look at one failure.
set(tallymere_sanitizer_exit 66)
set(ENV{ASAN_OPTIONS}
    "halt_on_error=1:abort_on_error=0:exitcode=${tallymere_sanitizer_exit}:detect_leaks=1:check_initialization_order=1:strict_init_order=1:$ENV{ASAN_OPTIONS}")
set(ENV{LSAN_OPTIONS}
    "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0:$ENV{LSAN_OPTIONS}")
set(ENV{UBSAN_OPTIONS}
    "halt_on_error=1:print_stacktrace=1:exitcode=${tallymere_sanitizer_exit}:$ENV{UBSAN_OPTIONS}")
