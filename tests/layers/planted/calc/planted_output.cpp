// tallymere-calc asking the window layer for the separator, and Windows for its console.
#include "engine/calculate.h"
#include "platform/model/regional_settings.h"
#include <windows.h>
