// Fuzz target for the layout reader: any bytes give a widget tree or one log line and nothing,
// never a crash; a tree that is built can be laid out, cloned and scrolled.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextWidgets.h"

namespace {

int depthOf(const engine::WidgetDesc& w) {
    int deepest = 0;
    for (const engine::WidgetDesc& c : w.children) {
        int d = depthOf(c);
        if (d > deepest) deepest = d;
    }
    return deepest + 1;
}

void exercise(engine::Node* n) {
    if (auto* p = dynamic_cast<engine::Panel*>(n)) p->doLayout();
    if (auto* l = dynamic_cast<engine::ListView*>(n)) {
        l->refreshView();
        l->setOffset(l->minOffset() - 1);
    }
    if (auto* p = dynamic_cast<engine::PageView*>(n)) p->scrollToPage(p->pageCount());
    for (const auto& c : n->children()) exercise(c.get());
}

}  // namespace

// Looks the system font up once before the inputs run: the font library keeps (and the
// fontconfig library never frees) what that lookup allocates.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    engine::Text::create("0", "", 20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto layout = engine::parseLayout(text, "fuzz.ExportJson");
    if (!layout) return 0;
    if (depthOf(layout->root) > engine::kMaxLayoutDepth) std::abort();
    // Sheets named by the input are not loaded: only the tree itself is under test.
    layout->sheets.clear();
    engine::RefPtr<engine::Widget> root = engine::buildLayout(*layout);
    if (!root) std::abort();
    exercise(root.get());
    engine::RefPtr<engine::Widget> copy = root->clone();
    exercise(copy.get());
    // Pictures named by the input were looked up (and missing ones remembered); start afresh.
    engine::FrameCache::instance().clear();
    engine::TextureStore::instance().clear();
    return 0;
}
