# The modal dialogs and the About window.
target_sources(vendax_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FormInputBoxEx.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormInputBoxEx.h
    ${CMAKE_CURRENT_LIST_DIR}/FormInstrEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormInstrEdit.h
)
