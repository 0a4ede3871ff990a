# Targets for every reader of outside input: the files a user opens, the count groups
# typed or read from a suite, and the page written from someone else's program.
vendax_add_fuzzer(fuzz_instruction_file FuzzInstructionFile.cpp)
vendax_add_fuzzer(fuzz_tape_file FuzzTapeFile.cpp)
vendax_add_fuzzer(fuzz_suite_file FuzzSuiteFile.cpp)
vendax_add_fuzzer(fuzz_count_groups FuzzCountGroups.cpp)
vendax_add_fuzzer(fuzz_html_export FuzzHtmlExport.cpp)

foreach(name IN ITEMS fuzz_instruction_file fuzz_tape_file fuzz_suite_file
                      fuzz_count_groups fuzz_html_export)
    target_link_libraries(${name} PRIVATE vendax_workbench)
endforeach()
