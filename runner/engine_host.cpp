// The engine host: one JavaScriptCore context group and global context per Engine, the embedded
// engine script evaluated in it once, and calls into its `corvanaEngine` object with texts, bytes and
// numbers. Texts cross as UTF-16 converted here (length-aware, so large documents and NUL bytes pass),
// bytes as a Uint8Array over a copy the script owns. An exception or a stopped script is an error
// answer; nothing here throws or aborts.

#include "runner/engine.h"

#include <JavaScriptCore/JavaScript.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

// Exported by the library but declared only in a private header the package leaves out.
extern "C" void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef, double,
                                                   bool (*)(JSContextRef, void*), void*);
extern "C" void JSContextGroupClearExecutionTimeLimit(JSContextGroupRef);

// The engine script, generated from dist-engine/engine.js by cmake/EmbedEngine.cmake.
extern const char* const kEngineScript;
extern const size_t kEngineScriptSize;

struct Engine {
    JSContextGroupRef group = nullptr;
    JSGlobalContextRef context = nullptr;
    JSObjectRef api = nullptr;  // corvanaEngine, protected from collection while the engine lives
    bool timedOut = false;      // set by the time limit's callback during the current call
};

namespace {

// UTF-8 to UTF-16; each maximal malformed part becomes one U+FFFD, as TextDecoder does.
std::u16string utf16Of(const char* text, size_t size) {
    std::u16string out;
    out.reserve(size);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    int needed = 0, seen = 0;
    char32_t code = 0;
    unsigned char lower = 0x80, upper = 0xbf;
    for (size_t i = 0; i < size; i++) {
        unsigned char b = s[i];
        if (needed == 0) {
            if (b < 0x80) out.push_back(b);
            else if (b >= 0xc2 && b <= 0xdf) needed = 1, code = b & 31;
            else if (b >= 0xe0 && b <= 0xef) needed = 2, code = b & 15, lower = b == 0xe0 ? 0xa0 : 0x80, upper = b == 0xed ? 0x9f : 0xbf;
            else if (b >= 0xf0 && b <= 0xf4) needed = 3, code = b & 7, lower = b == 0xf0 ? 0x90 : 0x80, upper = b == 0xf4 ? 0x8f : 0xbf;
            else out.push_back(0xfffd);
            continue;
        }
        if (b < lower || b > upper) {
            // The byte that broke the sequence starts over on its own.
            needed = seen = 0, code = 0, lower = 0x80, upper = 0xbf;
            out.push_back(0xfffd);
            i--;
            continue;
        }
        lower = 0x80, upper = 0xbf;
        code = (code << 6) | (b & 63);
        if (++seen < needed) continue;
        if (code >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xd800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + ((code - 0x10000) & 1023)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        needed = seen = 0, code = 0;
    }
    if (needed > 0) out.push_back(0xfffd);
    return out;
}

// A JS string's UTF-8 text; lone surrogates become U+FFFD.
std::string utf8Of(JSStringRef string) {
    const JSChar* chars = JSStringGetCharactersPtr(string);
    size_t length = JSStringGetLength(string);
    std::string out;
    out.reserve(length + length / 4);
    for (size_t i = 0; i < length; i++) {
        char32_t c = chars[i];
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < length && chars[i + 1] >= 0xdc00 && chars[i + 1] <= 0xdfff) {
            c = 0x10000 + ((c - 0xd800) << 10) + (chars[++i] - 0xdc00);
        } else if (c >= 0xd800 && c <= 0xdfff) {
            c = 0xfffd;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 63)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 63)));
            out.push_back(static_cast<char>(0x80 | (c & 63)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 63)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 63)));
            out.push_back(static_cast<char>(0x80 | (c & 63)));
        }
    }
    return out;
}

JSStringRef jsString(const char* text, size_t size) {
    std::u16string units = utf16Of(text, size);
    return JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(units.data()), units.size());
}

// The value as text, as String(value) gives it.
std::string textOf(JSContextRef context, JSValueRef value) {
    JSStringRef string = JSValueToStringCopy(context, value, nullptr);
    if (!string) return "";
    std::string text = utf8Of(string);
    JSStringRelease(string);
    return text;
}

JSValueRef propertyOf(JSContextRef context, JSValueRef value, const char* name) {
    if (!value || !JSValueIsObject(context, value)) return JSValueMakeUndefined(context);
    JSObjectRef object = JSValueToObject(context, value, nullptr);
    JSStringRef key = JSStringCreateWithUTF8CString(name);
    JSValueRef member = JSObjectGetProperty(context, object, key, nullptr);
    JSStringRelease(key);
    return member ? member : JSValueMakeUndefined(context);
}

// The bytes a typed array views. The backing store's pointer is the buffer's start, so a view's
// offset (a subarray) is added here.
std::string_view typedArrayBytes(JSContextRef context, JSObjectRef array) {
    const char* buffer = static_cast<const char*>(JSObjectGetTypedArrayBytesPtr(context, array, nullptr));
    if (!buffer) return {};
    return {buffer + JSObjectGetTypedArrayByteOffset(context, array, nullptr),
            JSObjectGetTypedArrayByteLength(context, array, nullptr)};
}

bool stopScript(JSContextRef, void* data) {
    static_cast<Engine*>(data)->timedOut = true;
    return true;
}

void freeBytes(void* bytes, void*) { std::free(bytes); }

JSValueRef argumentValue(JSContextRef context, const EngineArg& arg, JSValueRef* exception) {
    if (arg.kind == EngineArg::Kind::Number) return JSValueMakeNumber(context, arg.number);
    const std::string empty;
    const std::string& data = arg.data ? *arg.data : empty;
    if (arg.kind == EngineArg::Kind::Text) {
        JSStringRef string = jsString(data.data(), data.size());
        JSValueRef value = JSValueMakeString(context, string);
        JSStringRelease(string);
        return value;
    }
    // The script may keep views of the bytes, so it gets a copy of its own, freed by its collector.
    void* copy = std::malloc(data.size() > 0 ? data.size() : 1);
    if (!copy) return nullptr;
    std::memcpy(copy, data.data(), data.size());
    return JSObjectMakeTypedArrayWithBytesNoCopy(context, kJSTypedArrayTypeUint8Array, copy, data.size(), freeBytes,
                                                  nullptr, exception);
}

// The message of a thrown value or of a stopped script, in the engine's language where it has one.
std::string failureOf(Engine& engine, JSValueRef exception) {
    if (!engine.timedOut) {
        std::string message = textOf(engine.context, propertyOf(engine.context, exception, "message"));
        return message.empty() || message == "undefined" ? textOf(engine.context, exception) : message;
    }
    engine.timedOut = false;
    JSValueRef fn = propertyOf(engine.context, engine.api, "message");
    JSStringRef code = JSStringCreateWithUTF8CString("timeout");
    JSValueRef args[] = {JSValueMakeString(engine.context, code)};
    JSStringRelease(code);
    JSValueRef failed = nullptr;
    JSValueRef text = JSValueIsObject(engine.context, fn)
                          ? JSObjectCallAsFunction(engine.context, JSValueToObject(engine.context, fn, nullptr),
                                                   engine.api, 1, args, &failed)
                          : nullptr;
    return text && !failed ? textOf(engine.context, text) : "The report ran longer than the time limit and was stopped";
}

// corvanaHostDecodeUtf8(bytes): the text of UTF-8 bytes, a leading BOM dropped, as TextDecoder gives
// it. Native because the script's own decoder takes a good part of a second on a large doc.json.
JSValueRef hostDecodeUtf8(JSContextRef context, JSObjectRef, JSObjectRef, size_t count, const JSValueRef args[],
                          JSValueRef* exception) {
    if (count < 1 || JSValueGetTypedArrayType(context, args[0], nullptr) != kJSTypedArrayTypeUint8Array)
        return JSValueMakeUndefined(context);
    std::string_view view = typedArrayBytes(context, JSValueToObject(context, args[0], exception));
    const char* bytes = view.data();
    size_t size = view.size();
    if (size >= 3 && std::memcmp(bytes, "\xef\xbb\xbf", 3) == 0) bytes += 3, size -= 3;
    JSStringRef string = jsString(bytes, size);
    JSValueRef value = JSValueMakeString(context, string);
    JSStringRelease(string);
    return value;
}

// corvanaHostEncodeUtf8(text): the UTF-8 bytes of a text as a Uint8Array, as TextEncoder gives them.
JSValueRef hostEncodeUtf8(JSContextRef context, JSObjectRef, JSObjectRef, size_t count, const JSValueRef args[],
                          JSValueRef* exception) {
    JSStringRef string = JSValueToStringCopy(context, count > 0 ? args[0] : JSValueMakeUndefined(context), exception);
    if (!string) return JSValueMakeUndefined(context);
    std::string text = utf8Of(string);
    JSStringRelease(string);
    void* copy = std::malloc(text.size() > 0 ? text.size() : 1);
    if (!copy) return JSValueMakeUndefined(context);
    std::memcpy(copy, text.data(), text.size());
    return JSObjectMakeTypedArrayWithBytesNoCopy(context, kJSTypedArrayTypeUint8Array, copy, text.size(), freeBytes,
                                                  nullptr, exception);
}

void installHostFunction(JSGlobalContextRef context, const char* name, JSObjectCallAsFunctionCallback callback) {
    JSStringRef key = JSStringCreateWithUTF8CString(name);
    JSObjectSetProperty(context, JSContextGetGlobalObject(context), key,
                        JSObjectMakeFunctionWithCallback(context, key, callback), kJSPropertyAttributeDontEnum, nullptr);
    JSStringRelease(key);
}

}  // namespace

EngineArg textArg(const std::string& text) { return {EngineArg::Kind::Text, &text, 0}; }
EngineArg bytesArg(const std::string& bytes) { return {EngineArg::Kind::Bytes, &bytes, 0}; }
EngineArg numberArg(double number) { return {EngineArg::Kind::Number, nullptr, number}; }

// JavaScriptCore reads its options from the environment once, when its first context is made. The
// FTL tier took 1.2 to 1.8 s of CPU for the 10,000-row report's render against 0.75 to 0.85 s
// without it, at about the same wall time. A value the user set is kept.
void preferShortLivedEngine() { setenv("JSC_useFTLJIT", "false", 0); }

Engine* openEngine(std::string& err) {
    auto* engine = new Engine;
    engine->group = JSContextGroupCreate();
    engine->context = JSGlobalContextCreateInGroup(engine->group, nullptr);
    installHostFunction(engine->context, "corvanaHostDecodeUtf8", hostDecodeUtf8);
    installHostFunction(engine->context, "corvanaHostEncodeUtf8", hostEncodeUtf8);
    JSStringRef source = jsString(kEngineScript, kEngineScriptSize);
    JSStringRef url = JSStringCreateWithUTF8CString("corvana-engine.js");
    JSValueRef exception = nullptr;
    JSEvaluateScript(engine->context, source, nullptr, url, 1, &exception);
    JSStringRelease(source);
    JSStringRelease(url);
    JSValueRef api = exception ? nullptr : propertyOf(engine->context, JSContextGetGlobalObject(engine->context), "corvanaEngine");
    if (exception || !JSValueIsObject(engine->context, api)) {
        err = exception ? "engine script: " + failureOf(*engine, exception) : "engine script: no corvanaEngine";
        closeEngine(engine);
        return nullptr;
    }
    engine->api = JSValueToObject(engine->context, api, nullptr);
    JSValueProtect(engine->context, engine->api);
    return engine;
}

void closeEngine(Engine* engine) {
    if (!engine) return;
    if (engine->api) JSValueUnprotect(engine->context, engine->api);
    if (engine->context) JSGlobalContextRelease(engine->context);
    if (engine->group) JSContextGroupRelease(engine->group);
    delete engine;
}

void setEngineLanguage(Engine& engine, const std::string& language) {
    std::string value, err;
    callEngine(engine, "setLanguage", {textArg(language)}, value, err);
}

void setEngineTimeLimit(Engine& engine, double seconds) {
    if (seconds > 0) JSContextGroupSetExecutionTimeLimit(engine.group, seconds, stopScript, &engine);
    else JSContextGroupClearExecutionTimeLimit(engine.group);
}

bool callEngine(Engine& engine, const char* function, const std::vector<EngineArg>& args, std::string& value,
                std::string& err) {
    JSContextRef context = engine.context;
    JSValueRef fn = propertyOf(context, engine.api, function);
    if (!JSValueIsObject(context, fn) || !JSObjectIsFunction(context, JSValueToObject(context, fn, nullptr))) {
        err = std::string("engine: no function ") + function;
        return false;
    }
    engine.timedOut = false;
    JSValueRef exception = nullptr;
    std::vector<JSValueRef> argv;
    argv.reserve(args.size());
    // The collector scans the stack but not this vector, so each argument is protected until the call ends.
    for (const EngineArg& arg : args) {
        JSValueRef made = argumentValue(context, arg, &exception);
        if (!made || exception) break;
        JSValueProtect(context, made);
        argv.push_back(made);
    }
    JSValueRef result = nullptr;
    if (!exception && argv.size() == args.size()) {
        result = JSObjectCallAsFunction(context, JSValueToObject(context, fn, nullptr), engine.api, argv.size(),
                                        argv.data(), &exception);
    }
    for (JSValueRef made : argv) JSValueUnprotect(context, made);
    if (exception || !result) {
        err = exception ? failureOf(engine, exception) : "engine: could not pass the arguments";
        return false;
    }
    if (!JSValueToBoolean(context, propertyOf(context, result, "ok"))) {
        err = textOf(context, propertyOf(context, propertyOf(context, result, "error"), "message"));
        return false;
    }
    JSValueRef answer = propertyOf(context, result, "value");
    if (JSValueGetTypedArrayType(context, answer, nullptr) == kJSTypedArrayTypeUint8Array) {
        value = typedArrayBytes(context, JSValueToObject(context, answer, nullptr));
    } else {
        value = textOf(context, answer);
    }
    return true;
}

bool evaluateInEngine(Engine& engine, const std::string& script, std::string& result, std::string& err) {
    engine.timedOut = false;
    JSStringRef source = jsString(script.data(), script.size());
    JSValueRef exception = nullptr;
    JSValueRef value = JSEvaluateScript(engine.context, source, nullptr, nullptr, 1, &exception);
    JSStringRelease(source);
    if (exception || !value) {
        err = exception ? failureOf(engine, exception) : "engine: no result";
        return false;
    }
    result = textOf(engine.context, value);
    return true;
}
