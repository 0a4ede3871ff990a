# The modal dialogs and the About window.
target_sources(vendax_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FormAbout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormAbout.h
    ${CMAKE_CURRENT_LIST_DIR}/FormExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormExport.h
    ${CMAKE_CURRENT_LIST_DIR}/FormInputBoxEx.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormInputBoxEx.h
    ${CMAKE_CURRENT_LIST_DIR}/FormInstrEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormInstrEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/FormTestSuite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormTestSuite.h
)
