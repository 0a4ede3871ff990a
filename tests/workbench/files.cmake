# File formats and the HTML writer. The fixtures are byte-exact files read in place.
vendax_add_test(test_file_formats SOURCES TestFileFormats.cpp LIBS vendax_workbench)
target_compile_definitions(test_file_formats PRIVATE FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")

vendax_add_test(test_html_export SOURCES TestHtmlExport.cpp LIBS vendax_workbench)
target_compile_definitions(test_html_export PRIVATE FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
