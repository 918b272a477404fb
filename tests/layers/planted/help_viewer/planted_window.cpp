// A help window built on a backend's peers.
#include "help_protocol/help_protocol.h"
#include "platform/qt/qt_bridge.h"
