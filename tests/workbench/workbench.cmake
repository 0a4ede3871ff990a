# The workbench driven headless through a scripted person: run control, the instruction
# list and the tape grid.
vendax_add_test(test_run_control SOURCES TestRunControl.cpp ScriptedPort.h LIBS vendax_workbench)
vendax_add_test(test_instruction_list SOURCES TestInstructionList.cpp ScriptedPort.h LIBS vendax_workbench)
vendax_add_test(test_tape_grid SOURCES TestTapeGrid.cpp ScriptedPort.h LIBS vendax_workbench)
