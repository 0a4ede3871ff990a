vendax_add_test(test_dialogs SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDialogs.cpp LIBS vendax_gui)
