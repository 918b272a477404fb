// A backend source that looks up at the model, which the include check must refuse.
#include "platform/backend.h"
#include "platform/label.h"
