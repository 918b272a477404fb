// A Qt peer that looks up at the model.
#include "platform/contract/backend.h"
#include "platform/model/label.h"
