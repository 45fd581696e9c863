varnel_add_bench(maintenance_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/maintenance_bench.cpp
    LIBS varnel_maintenance_book varnel_data)
