if(TARGET varnel_reports_screens)
    find_package(Qt6 REQUIRED COMPONENTS Pdf)
    varnel_add_bench(reports_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/reports_bench.cpp
        LIBS varnel_reports_book varnel_data Qt6::Pdf Qt6::Gui)
    target_compile_definitions(reports_bench PRIVATE VARNEL_REPORT_FILES="${CMAKE_SOURCE_DIR}/resources/reports")
endif()
