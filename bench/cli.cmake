# vendax-cli: a ten-million-step run and a thousand-input suite, in-process and as a
# separate process.
qt_add_executable(bench_cli BenchCli.cpp)
target_link_libraries(bench_cli PRIVATE vendax_cli_runner benchmark::benchmark)
target_compile_definitions(bench_cli PRIVATE VENDAX_CLI="$<TARGET_FILE:vendax-cli>"
                                             CLI_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/cli")
add_dependencies(bench_cli vendax-cli)
