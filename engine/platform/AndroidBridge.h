// Calls to static methods of the app's Android activity, by class path, method name,
// arguments and JNI signature.
//
// On Android the call goes through JNI on the calling (main) thread. Elsewhere every call
// fails with one log line. A call never throws: a missing class or method, a Java exception
// or an unsupported signature is a failed result.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Arguments and results: nothing (void), boolean (Z), int (I), double (D; F and J are
// converted) or text (Ljava/lang/String;).
using BridgeValue = std::variant<std::monostate, bool, int, double, std::string>;

struct BridgeResult {
    bool ok = false;
    BridgeValue value;

    // The value when it has that kind, else the fallback.
    bool asBool(bool fallback = false) const;
    std::string asString(std::string fallback = {}) const;
};

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    // classPath with slashes ("com/example/AppActivity"); signature such as
    // "()Ljava/lang/String;" or "(ILjava/lang/String;)Z".
    virtual BridgeResult callStatic(const std::string& classPath, const std::string& method,
                                    const std::vector<BridgeValue>& args,
                                    const std::string& signature) = 0;
};

// JNI on Android; elsewhere the failing bridge.
std::unique_ptr<AndroidBridge> createPlatformBridge();

// For tests: answers set per class and method, a failure for anything not set, and a record
// of every call.
class ScriptedBridge : public AndroidBridge {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::vector<BridgeValue> args;
        std::string signature;
    };

    BridgeResult callStatic(const std::string& classPath, const std::string& method,
                            const std::vector<BridgeValue>& args,
                            const std::string& signature) override;

    // The method answers with success and this value from now on.
    void answer(const std::string& classPath, const std::string& method, BridgeValue value);
    // The method fails from now on (as it does when never answered).
    void fail(const std::string& classPath, const std::string& method);
    const std::vector<Call>& calls() const { return _calls; }
    int count(const std::string& method) const;

private:
    std::map<std::pair<std::string, std::string>, BridgeResult> _answers;
    std::vector<Call> _calls;
};

// The bridge the game calls: the platform's own until one is set.
AndroidBridge& androidBridge();
// Installs a bridge and hands back the previous one (null when none was made yet).
std::unique_ptr<AndroidBridge> setAndroidBridge(std::unique_ptr<AndroidBridge> bridge);

}  // namespace engine
