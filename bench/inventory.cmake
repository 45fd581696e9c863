varnel_add_bench(inventory_bench SOURCES inventory_bench.cpp LIBS varnel_inventory varnel_data varnel_ui Qt6::Test)
