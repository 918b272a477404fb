// A backend source that looks up at the model, which the include check must refuse.
#include "platform/contract/backend.h"
#include "platform/model/label.h"
