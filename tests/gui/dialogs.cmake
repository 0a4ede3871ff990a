vendax_add_test(test_dialogs SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDialogs.cpp LIBS vendax_gui)
vendax_add_test(test_about SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestAbout.cpp LIBS vendax_gui)
