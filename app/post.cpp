/*
 * Builds the dialog by applying its stored layout to itself.
 */
#include "app/post.h"

namespace tallymere {

TPostf* Postf = nullptr;

TPostf::TPostf(TComponent* owner) : TPostfLayout(owner) { loadStoredLayout(*this); }

}  // namespace tallymere
