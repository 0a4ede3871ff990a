#include "AppStyle.h"
