vendax_add_test(test_main_window SOURCES TestMainWindow.cpp LIBS vendax_gui)
