// The failing bridge of desktop builds, the scripted test bridge and the bridge slot. The JNI
// bridge of Android builds lives in AndroidBridgeJni.cpp.
#include "engine/platform/AndroidBridge.h"

#include "engine/core/Log.h"

namespace engine {

#ifdef __ANDROID__
// Chooses and holds the bridge through which the game calls static Android methods. The first
// androidBridge() call fills an empty slot with the platform's bridge: JNI on Android, elsewhere
// one that logs and fails. setAndroidBridge() swaps in another, such as the scripted one, which
// records calls and answers from a table.
std::unique_ptr<AndroidBridge> createJniBridge();
#endif

bool BridgeResult::asBool(bool fallback) const {
    // The kind must match exactly: an int 1 is not read as true. A failed result holds no value
    // and so gives the fallback.
    const bool* b = std::get_if<bool>(&value);
    return b ? *b : fallback;
}

std::string BridgeResult::asString(std::string fallback) const {
    const std::string* s = std::get_if<std::string>(&value);
    // An empty string is an answer in its own right and does not bring in the fallback.
    return s ? *s : fallback;
}

namespace {

class FailingBridge final : public AndroidBridge {
public:
    BridgeResult callStatic(const std::string& classPath, const std::string& method,
                            const std::vector<BridgeValue>&, const std::string&) override {
        log("[AndroidBridge] not on Android, call failed", classPath, method);
        return {};
    }
};

std::unique_ptr<AndroidBridge>& slot() {
    static std::unique_ptr<AndroidBridge> current;
    return current;
}

}  // namespace

std::unique_ptr<AndroidBridge> createPlatformBridge() {
#ifdef __ANDROID__
    return createJniBridge();
#else
    return std::make_unique<FailingBridge>();
#endif
}

AndroidBridge& androidBridge() {
    // Installing null therefore brings the platform's bridge back at the next use.
    if (!slot()) slot() = createPlatformBridge();
    return *slot();
}

std::unique_ptr<AndroidBridge> setAndroidBridge(std::unique_ptr<AndroidBridge> bridge) {
    std::swap(slot(), bridge);
    return bridge;
}

BridgeResult ScriptedBridge::callStatic(const std::string& classPath, const std::string& method,
                                        const std::vector<BridgeValue>& args,
                                        const std::string& signature) {
    // Recorded before the lookup, so calls that fail are counted too. The lookup ignores arguments
    // and signature, so overloads of a method share one answer.
    _calls.push_back({classPath, method, args, signature});
    auto it = _answers.find({classPath, method});
    return it == _answers.end() ? BridgeResult{} : it->second;
}

void ScriptedBridge::answer(const std::string& classPath, const std::string& method,
                            BridgeValue value) {
    _answers[{classPath, method}] = BridgeResult{true, std::move(value)};
}

void ScriptedBridge::fail(const std::string& classPath, const std::string& method) {
    // Equal in effect to having no entry, but it also overrides an earlier answer().
    _answers[{classPath, method}] = BridgeResult{};
}

int ScriptedBridge::count(const std::string& method) const {
    int n = 0;
    for (const Call& c : _calls) {
        // Only the method name is compared, so calls to the same name in different classes add up.
        if (c.method == method) ++n;
    }
    return n;
}

}  // namespace engine
