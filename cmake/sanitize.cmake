# SPDX-FileCopyrightText: 2026 The CountDown developers
# SPDX-License-Identifier: GPL-3.0-or-later
# COUNTDOWN_SANITIZE=ON builds everything of ours with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer; any finding ends the program. The tests then run with the options
# below (tests/CMakeLists.txt). Qt's assertions stay in too, ours and those in Qt's headers, which
# a release build leaves out: a test whose fixture breaks what the code assumes fails here.
option(COUNTDOWN_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UBSan" OFF)

if(COUNTDOWN_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    target_compile_options(countdown_settings INTERFACE ${sanitizers} -fno-omit-frame-pointer)
    target_link_options(countdown_settings INTERFACE ${sanitizers})
    target_compile_definitions(countdown_settings INTERFACE QT_FORCE_ASSERTS)

    # A finding exits with 86, so that no test mistakes it for the program's own status 1.
    # use_tls=0: the leak checker of Debian 12's GCC crashes reading the dynamic thread-local
    # storage of Qt's plugins ("Tracer caught signal 11"). Without it, memory kept only through
    # thread-local storage counts as leaked; the program has none of its own, and the libraries
    # that do are named in tests/lsan.supp.
    set(COUNTDOWN_ASAN_OPTIONS
        exitcode=86:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1)
    set(COUNTDOWN_SANITIZER_ENV
        "ASAN_OPTIONS=${COUNTDOWN_ASAN_OPTIONS}"
        "UBSAN_OPTIONS=exitcode=86:print_stacktrace=1:halt_on_error=1"
        "LSAN_OPTIONS=use_tls=0:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endif()
