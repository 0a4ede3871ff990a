target_sources(vendax_gui PRIVATE SoundPlayer.h SoundPlayer.cpp)
