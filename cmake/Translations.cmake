# SPDX-License-Identifier: MIT
# The English texts. Each library keeps its own translation, translations/<target>_en.ts,
# which lupdate fills from that library's sources (`cmake --build build --target
# update_translations` after texts change) and which the build compiles and embeds under
# :/i18n, where the program finds every one that is linked in.
find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)

function(vendax_translations target)
    qt_add_translations(${target}
        TS_FILES ${PROJECT_SOURCE_DIR}/translations/${target}_en.ts
        RESOURCE_PREFIX /i18n
        LUPDATE_OPTIONS -no-obsolete -locations none)
endfunction()
