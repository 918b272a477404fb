// A Win32 peer that knows the calculator's window.
#include "platform/contract/backend.h"
#include "platform/win32/blocks/gdi.h"
#include "main_window/form1.h"
