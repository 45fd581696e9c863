# One helper registers every test program, so that a local run and CI see the same
# platform plugin, locale and time zone.
function(varnel_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} varnel_test_support Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;VARNEL_HOME=;VARNEL_COM1=;VARNEL_LPT1=;VARNEL_PRINTER="
        TIMEOUT 300)
endfunction()
