// The shop's rows.
#include "data/ShopDefine.h"

namespace ShopDefine {

// Returns one constant object filled on the first call; ids are typed by hand, so inserting a row
// means renumbering those after it.
const ShopDefinition& shopDefine() {
    static const ShopDefinition define = {
        {{1, 4000, ""}, {2, 10000, ""}, {3, 30000, ""}},
        {{1, 20, ""}, {2, 0, ""}},
        {{1, 3, ""}, {2, 3, ""}},
        {{1, 1, "equipment1"}, {2, 1, "equipment2"}, {3, 1, "equipment3"}},
    };
    return define;
}

}  // namespace ShopDefine
