#include "app/post.h"

namespace tallymere {

TPostf* Postf = nullptr;

TPostf::TPostf(TComponent* owner) : TForm(owner) {
    loadLayout("Post", "TPostf",
               {
                   field("Panel1", Panel1),
                   field("OKButton", OKButton),
                   field("Pred", Pred),
                   field("Version", Version),
               });
}

}  // namespace tallymere
