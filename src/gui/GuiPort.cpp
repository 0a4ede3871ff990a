#include "GuiPort.h"
