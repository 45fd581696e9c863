varnel_add_bench(people_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/people_bench.cpp
    LIBS varnel_masterdata_screens varnel_app varnel_data varnel_ui varnel_devices)
