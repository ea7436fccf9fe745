// The JNI bridge of Android builds: static methods found through the activity's class loader,
// which also knows the app's own classes (FindClass alone only sees the system's).
#ifdef __ANDROID__

#include <SDL_system.h>
#include <jni.h>

#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"

namespace engine {
namespace {

// Carries out bridge calls on Android by looking up the class and method at run time through JNI.
// callStatic() reduces the signature to one-letter codes, checks the argument count and opens a
// local reference frame; call() then finds the class, converts the arguments and invokes the
// method. The codes steer both the conversion in toJValue() and the choice of JNI call. Failures
// inside call() return early with any Java exception still pending, and callStatic() clears it,
// closes the frame and logs.
constexpr const char* kString = "Ljava/lang/String;";

// The parameter and result types of a signature, one code each ('S' for a string), or
// nothing when the signature uses a type this bridge does not carry.
bool parseSignature(const std::string& sig, std::string& params, char& result) {
    if (sig.empty() || sig[0] != '(') return false;
    // For "(ILjava/lang/String;)Z" the index goes from 1 to 2 past I, to 20 past the string, over
    // the bracket to 21 and ends at 22, the full length, with params "IS" and result 'Z'.
    size_t i = 1;
    // Reads one type at i and moves past it. Arrays and classes other than String match neither
    // branch and make the whole signature unsupported.
    auto type = [&](char& out) {
        if (i >= sig.size()) return false;
        char c = sig[i];
        if (c == 'Z' || c == 'I' || c == 'D' || c == 'F' || c == 'J' || c == 'V') {
            out = c;
            ++i;
            return true;
        }
        if (sig.compare(i, std::char_traits<char>::length(kString), kString) == 0) {
            out = 'S';
            i += std::char_traits<char>::length(kString);
            return true;
        }
        return false;
    };
    while (i < sig.size() && sig[i] != ')') {
        char c = 0;
        // V is accepted by the reader but is valid only as a result, so it is refused among the
        // parameters.
        if (!type(c) || c == 'V') return false;
        params += c;
    }
    if (i >= sig.size()) return false;
    ++i;  // ')'
    if (!type(result)) return false;
    // Text after the result type is an error: "()ZZ" is refused.
    return i == sig.size();
}

bool toJValue(JNIEnv* env, char type, const BridgeValue& v, jvalue& out) {
    const bool* b = std::get_if<bool>(&v);
    const int* n = std::get_if<int>(&v);
    const double* d = std::get_if<double>(&v);
    const std::string* s = std::get_if<std::string>(&v);
    switch (type) {
        case 'Z':
            if (!b) return false;
            out.z = *b ? JNI_TRUE : JNI_FALSE;
            return true;
        case 'I':
            if (!n) return false;
            out.i = *n;
            return true;
        case 'J':
            if (!n) return false;
            out.j = *n;
            return true;
        case 'D':
        case 'F':
            if (!d && !n) return false;
            if (type == 'D') {
                out.d = d ? *d : *n;
            } else {
                out.f = static_cast<jfloat>(d ? *d : *n);
            }
            return true;
        case 'S':
            if (!s) return false;
            // The new string is a local reference, released with the frame that callStatic()
            // pushed. A null result means the allocation failed, with a Java exception pending.
            out.l = env->NewStringUTF(s->c_str());
            return out.l != nullptr;
    }
    return false;
}

class JniBridge final : public AndroidBridge {
public:
    BridgeResult callStatic(const std::string& classPath, const std::string& method,
                            const std::vector<BridgeValue>& args,
                            const std::string& signature) override {
        // A JNIEnv is valid only on its own thread, so it is fetched for each call rather than
        // kept.
        auto env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        if (!env) return failed(classPath, method, "no JNI environment");
        std::string params;
        char result = 0;
        if (!parseSignature(signature, params, result)) {
            return failed(classPath, method, "unsupported signature " + signature);
        }
        // call() indexes params by argument position, and the JNI call reads as many values as the
        // signature declares, so the counts must agree.
        if (params.size() != args.size()) {
            return failed(classPath, method, "arguments do not match " + signature);
        }
        // Leaves room for the fixed lookups plus one reference per argument, since a string
        // argument creates one: two arguments ask for 18. A failed push leaves an exception
        // pending, which has to be cleared.
        if (env->PushLocalFrame(static_cast<jint>(16 + args.size())) != 0) {
            env->ExceptionClear();
            return failed(classPath, method, "out of local references");
        }
        BridgeResult r = call(env, classPath, method, args, signature, params, result);
        // Most JNI functions may not be called while an exception is pending, so it must not leak
        // into later calls. The result is reset because its value means nothing after a throw.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            r = {};
        }
        // Drops the references made during the call, early returns included. The result holds only
        // C++ values, so nothing in it depends on the frame.
        env->PopLocalFrame(nullptr);
        if (!r.ok) return failed(classPath, method, "no such method or it threw");
        return r;
    }

private:
    static BridgeResult failed(const std::string& classPath, const std::string& method,
                               const std::string& why) {
        log("[AndroidBridge] call failed", classPath, method, why);
        return {};
    }

    static bool pending(JNIEnv* env) { return env->ExceptionCheck() == JNI_TRUE; }

    static BridgeResult call(JNIEnv* env, const std::string& classPath, const std::string& method,
                             const std::vector<BridgeValue>& args, const std::string& signature,
                             const std::string& params, char result) {
        auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
        if (!activity) return {};
        jclass activityClass = env->GetObjectClass(activity);
        jmethodID getLoader =
            env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        // A failed lookup throws in Java as well as returning null, and the next JNI call must not
        // run with that exception pending; the later checks in this method serve the same end.
        if (pending(env) || !getLoader) return {};
        jobject loader = env->CallObjectMethod(activity, getLoader);
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        if (pending(env) || !loader || !loaderClass) return {};
        jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        if (pending(env) || !loadClass) return {};
        // ClassLoader.loadClass() wants dots where FindClass() wants slashes:
        // "com/example/AppActivity" becomes "com.example.AppActivity".
        std::string dotted = classPath;
        for (char& c : dotted) {
            if (c == '/') c = '.';
        }
        jstring name = env->NewStringUTF(dotted.c_str());
        auto cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
        if (pending(env) || !cls) return {};
        jmethodID mid = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
        if (pending(env) || !mid) return {};

        std::vector<jvalue> values(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            // A value of the wrong kind ends the call before the Java method runs.
            if (!toJValue(env, params[i], args[i], values[i])) return {};
        }
        const jvalue* argv = values.empty() ? nullptr : values.data();
        BridgeResult r;
        switch (result) {
            case 'V':
                env->CallStaticVoidMethodA(cls, mid, argv);
                break;
            case 'Z':
                r.value = env->CallStaticBooleanMethodA(cls, mid, argv) == JNI_TRUE;
                break;
            case 'I':
                r.value = static_cast<int>(env->CallStaticIntMethodA(cls, mid, argv));
                break;
            case 'J':
                // BridgeValue has no 64-bit integer, so a long becomes a double, which is exact
                // only up to 2^53 in magnitude.
                r.value = static_cast<double>(env->CallStaticLongMethodA(cls, mid, argv));
                break;
            case 'D':
                r.value = static_cast<double>(env->CallStaticDoubleMethodA(cls, mid, argv));
                break;
            case 'F':
                r.value = static_cast<double>(env->CallStaticFloatMethodA(cls, mid, argv));
                break;
            case 'S': {
                auto s = static_cast<jstring>(env->CallStaticObjectMethodA(cls, mid, argv));
                // Checked before the string is touched, because reading its characters is not
                // allowed with an exception pending.
                if (pending(env)) return {};
                std::string text;
                // A null Java string becomes an empty text in a successful result, so the caller
                // cannot tell the two apart.
                if (s) {
                    const char* chars = env->GetStringUTFChars(s, nullptr);
                    if (chars) {
                        // Copied before the release, after which the characters may no longer be
                        // read.
                        text = chars;
                        env->ReleaseStringUTFChars(s, chars);
                    }
                }
                r.value = std::move(text);
                break;
            }
            // parseSignature() yields no result code beyond those handled above.
            default:
                return {};
        }
        // For the other result types this is where an exception thrown by the method is noticed;
        // ok is set only once that is ruled out.
        if (pending(env)) return {};
        r.ok = true;
        return r;
    }
};

}  // namespace

// Stands outside the unnamed namespace so that AndroidBridge.cpp, which declares it too, can link
// to it.
std::unique_ptr<AndroidBridge> createJniBridge() { return std::make_unique<JniBridge>(); }

}  // namespace engine

#endif  // __ANDROID__
