varnel_add_bench(store_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp LIBS varnel_app varnel_demo_store varnel_data)
