// tallymere-calc asking the window layer for the separator.
#include "engine/calculate.h"
#include "platform/model/regional_settings.h"
