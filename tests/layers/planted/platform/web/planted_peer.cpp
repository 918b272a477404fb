// A web peer that runs the help viewer itself.
#include "platform/contract/backend.h"
#include "help_viewer/viewer_session.h"
