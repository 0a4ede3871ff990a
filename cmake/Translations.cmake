# SPDX-License-Identifier: MIT
# The English texts. Each library keeps its own translation, translations/<target>_en.ts,
# which lupdate fills from that library's sources (`cmake --build build --target
# <target>_lupdate` after texts change) and which the build compiles and embeds under
# :/i18n, where the program finds every one that is linked in.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

set(VENDAX_LUPDATE_OPTIONS -no-obsolete -locations none)

function(vendax_translations target)
    set(ts ${PROJECT_SOURCE_DIR}/translations/${target}_en.ts)
    qt_add_translations(${target}
        TS_FILES ${ts}
        RESOURCE_PREFIX /i18n
        LUPDATE_OPTIONS ${VENDAX_LUPDATE_OPTIONS})
    # What the completeness test gives lupdate for this library: its sources and include
    # paths as the build knows them when it is generated, so that no list is kept by hand.
    set(sources "$<TARGET_PROPERTY:${target},SOURCES>")
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/translations-check/${target}.json
         CONTENT "{
  \"target\": \"${target}\",
  \"sourceDir\": \"$<TARGET_PROPERTY:${target},SOURCE_DIR>\",
  \"sources\": [\"$<JOIN:${sources},\", \">\"],
  \"includePaths\": [\"$<JOIN:${includes},\", \">\"],
  \"ts\": \"${ts}\"
}
")
    set_property(GLOBAL APPEND PROPERTY VENDAX_TRANSLATED_TARGETS ${target})
endfunction()
