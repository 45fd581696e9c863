varnel_add_bench(sales_bench SOURCES sales_bench.cpp LIBS varnel_sales varnel_data)
