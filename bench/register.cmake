if(TARGET varnel_register_book)
    varnel_add_bench(register_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/register_bench.cpp LIBS varnel_register_book varnel_data)
endif()
