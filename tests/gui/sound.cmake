vendax_add_test(test_sounds SOURCES TestSounds.cpp LIBS vendax_gui)
