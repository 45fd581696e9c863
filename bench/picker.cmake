varnel_add_bench(picker_bench SOURCES picker_bench.cpp LIBS varnel_ui)
