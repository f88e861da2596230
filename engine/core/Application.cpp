/*
 * Holds the process-wide facts about the running program and its device: names, language, device
 * id, screen, links, full screen and debug flags. Nearly all of it lives in one State reached
 * through S(), which the setters fill and the getters read; the data and assets folders are kept
 * by the storage functions instead. Opening links and switching full screen are passed to handlers
 * installed from outside, and without a handler those calls return false. The device id is read
 * from the data folder, or made and stored there, on first request. Nothing here takes a lock.
 */
#include "engine/core/Application.h"

#include <cctype>
#include <cstdlib>
#include <random>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/StorageFolders.h"

#ifndef MIRRUN_ASSETS_DIR
#define MIRRUN_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

// Chosen at compile time. State uses it as the initial platform, so Reset brings this name back
// after SetPlatform.
const char* DefaultPlatform() {
#if defined(__EMSCRIPTEN__)
    return "Web";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Unknown";
#endif
}

// The initial values are also what Reset returns to, so a new field needs a default that suits a
// fresh start.
struct State {
    std::string identifier = "com.tavik.mirrun";
    std::string productName = "Mirrun";
    std::string version = "0.1.0";
    std::string language;  // set by tests; "" means "from the locale"
    std::string deviceIdOverride;
    std::string deviceIdCache;  // the id read or made for `deviceIdCachePath`
    // The data folder, not the file, that deviceIdCache belongs to; a different folder makes the
    // cached id stale.
    std::string deviceIdCachePath;
    // A stored value that nothing here measures; it reads as reachable until
    // SetInternetReachability changes it.
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    Application::OpenUrlHandler openUrl;
    Vec2Int screen{1080, 1920};
    Rect safeArea{};
    // Needed because an all-zero safeArea could have been set on purpose and cannot stand for "not
    // set".
    bool safeAreaSet = false;
    std::string platform = DefaultPlatform();
    bool debug = false;
    bool editor = false;
    std::vector<std::string> screenshots;
    Application::FullScreenHandler fullScreen;
    bool isFullScreen = false;
    bool prefersReducedMotion = false;
};

// Built on first call, so it can be used from the initialisers of other static objects whatever
// their order.
State& S() {
    static State state;
    return state;
}

// One row of the language tables. Searches take the first row that matches, so row order matters
// where a code or a name repeats.
struct LanguageEntry {
    const char* name;
    const char* code;
};

// System-language names and their ISO 639-1 codes. Chinese is split by script below.
constexpr LanguageEntry kLanguages[] = {
    {"Afrikaans", "af"},
    {"Arabic", "ar"},
    {"Basque", "eu"},
    {"Belarusian", "be"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"Chinese", "zh"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Estonian", "et"},
    {"Faroese", "fo"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "he"},
    {"Hungarian", "hu"},
    {"Icelandic", "is"},
    {"Indonesian", "id"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Norwegian", "no"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"SerboCroatian", "sh"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
    {"ChineseSimplified", "zh"},
    {"ChineseTraditional", "zh"},
    {"Hindi", "hi"},
};

// Older or alternative codes that name a language of the table.
constexpr LanguageEntry kAliases[] = {
    {"Hebrew", "iw"},        {"Indonesian", "in"},    {"Norwegian", "nb"},     {"Norwegian", "nn"},
    {"SerboCroatian", "sr"}, {"SerboCroatian", "hr"}, {"SerboCroatian", "bs"},
};

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which bytes above 0x7F would be where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Accepts exactly the form NewDeviceId makes: 32 digits, lower case only. An id with "A" to "F" is
// refused.
bool IsHexId(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Four draws of 32 bits give eight digits each, 32 in all. The lowest four bits come first, so
// 0x1234abcd is written "dcba4321".
std::string NewDeviceId() {
    std::random_device rd;
    static const char* digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        uint32_t v = rd();
        for (int k = 0; k < 8; ++k) id.push_back(digits[(v >> (4 * k)) & 0xF]);
    }
    return id;
}

// An unset variable and an empty one both give "", so SystemLanguage passes over either.
std::string EnvText(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

const std::string& Application::Identifier() { return S().identifier; }
void Application::SetIdentifier(std::string identifier) { S().identifier = std::move(identifier); }
const std::string& Application::ProductName() { return S().productName; }
void Application::SetProductName(std::string name) { S().productName = std::move(name); }
const std::string& Application::Version() { return S().version; }
void Application::SetVersion(std::string version) { S().version = std::move(version); }

// Splits the locale at the first separator and looks the language part up. "en_US.UTF-8" gives
// "en" and so "English"; "C.UTF-8" gives "Unknown". Letter case does not matter.
std::string Application::LanguageNameFromLocale(std::string_view locale) {
    // language[_REGION][.charset][@modifier]; a dash is accepted as the separator too.
    size_t end = locale.find_first_of("_-.@");
    std::string language = Lower(locale.substr(0, end));
    std::string rest;
    // Only an underscore or a dash introduces script and region; after a dot or an at sign there
    // is only a charset or modifier, so rest stays empty.
    if (end != std::string_view::npos && (locale[end] == '_' || locale[end] == '-')) {
        std::string_view tail = locale.substr(end + 1);
        rest = Lower(tail.substr(0, tail.find_first_of(".@")));
    }
    if (language.empty() || language == "c" || language == "posix") return "Unknown";
    if (language == "zh") {
        // The traditional script where it is named, or where no script is named and the region
        // writes it (Taiwan, Hong Kong, Macau); every other Chinese locale, a plain "zh" included,
        // is the simplified script.
        std::string script, region;
        // Parts are told apart by length: four letters are a script, two a region, and others are
        // ignored. "zh-Hant-HK" gives script "hant" and region "hk". An empty rest makes one pass
        // with an empty part, and at = next + 1 then ends the loop.
        for (size_t at = 0; at <= rest.size();) {
            size_t next = rest.find_first_of("_-", at);
            if (next == std::string::npos) next = rest.size();
            const std::string part = rest.substr(at, next - at);
            if (part.size() == 4)
                script = part;
            else if (part.size() == 2)
                region = part;
            at = next + 1;
        }
        // A named script outranks the region, so "zh_Hans_HK" is simplified although plain "zh_HK"
        // is traditional.
        const bool traditional =
            script == "hant" || (script.empty() && (region == "tw" || region == "hk" || region == "mo"));
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    // The "zh" rows never match here, since Chinese has returned above; they serve
    // LanguageCodeFromName.
    for (const LanguageEntry& e : kLanguages)
        if (language == e.code) return e.name;
    for (const LanguageEntry& e : kAliases)
        if (language == e.code) return e.name;
    return "Unknown";
}

// Matches the exact spelling, case included, and gives "" for an unknown name. Aliases are not
// searched, so a locale of "iw" ends up as "he" by way of "Hebrew". Both Chinese scripts give
// "zh".
std::string Application::LanguageCodeFromName(std::string_view languageName) {
    for (const LanguageEntry& e : kLanguages)
        if (languageName == e.name) return e.code;
    return "";
}

// A language set by SetSystemLanguage wins. Otherwise the first non-empty variable decides alone:
// with LC_ALL=C and LANG=fr_FR the answer is "Unknown", and LANG is not consulted.
std::string Application::SystemLanguage() {
    if (!S().language.empty()) return S().language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = EnvText(name);
        if (!value.empty()) return LanguageNameFromLocale(value);
    }
    return "Unknown";
}

std::string Application::SystemLanguageCode() { return LanguageCodeFromName(SystemLanguage()); }
void Application::SetSystemLanguage(std::string languageName) { S().language = std::move(languageName); }

// Tries the override, then the cached id, then the file in the data folder, and makes a new id
// last. The override is neither cached nor written, so clearing it brings the device's own id
// back. Changing the data folder leads to a fresh read, because the cache is tied to the folder.
std::string Application::DeviceUniqueIdentifier() {
    State& s = S();
    if (!s.deviceIdOverride.empty()) return s.deviceIdOverride;
    std::string folder = PersistentDataPath();
    if (!s.deviceIdCache.empty() && s.deviceIdCachePath == folder) return s.deviceIdCache;

    std::string path = folder + "/device-id";
    // A valid file is 32 digits and a newline, so 256 bytes leaves room for stray blanks without
    // reading in a large file.
    FileReadResult stored = ReadWholeFile(path, 256);
    std::string id;
    if (stored.Ok()) {
        std::string_view text = stored.bytes;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        // Copied because text only views the bytes owned by stored.
        if (IsHexId(text)) id = std::string(text);
    }
    if (stored.status == FileReadStatus::CannotOpen) {
        // Something is there that this user may not open (another user's file, a folder in its
        // place): not damaged, so it is left as it is and the new id is not stored.
        Log::Warning(
            Format("Application.DeviceUniqueIdentifier: cannot open {0}; it is left untouched "
                   "and a new id lasts for this run only",
                   path));
        // Cached even though it is not stored, so later calls in this run return the same id and
        // do not warn again.
        s.deviceIdCache = NewDeviceId();
        s.deviceIdCachePath = folder;
        return s.deviceIdCache;
    }
    // A missing file is the normal first run and gets no warning.
    if (id.empty() && stored.status != FileReadStatus::Missing) {
        // Whatever was there is not an id (too long, not 32 hex digits, unreadable): say so and
        // keep it beside, since a new id makes this device a stranger to whoever knew the old one.
        Log::Warning(Format(
            "Application.DeviceUniqueIdentifier: {0} is malformed or unreadable; making a new id", path));
        // Has to come before the write below, which puts the new id at this same path.
        KeepAsideBadFile(path);
    }
    if (id.empty()) {
        id = NewDeviceId();
        // The folder may not exist yet on a first run. Mode 0600 lets only the owning user read
        // and write the file. A failure here is only logged, and the id is still cached and
        // returned.
        if (!CreateDirectories(folder) || !WriteFileAtomic(path, id + "\n", 0600))
            Log::Warning(
                "Application.DeviceUniqueIdentifier: cannot store the id; it lasts for this run only");
    }
    s.deviceIdCache = id;
    s.deviceIdCachePath = folder;
    return id;
}

void Application::SetDeviceUniqueIdentifier(std::string id) { S().deviceIdOverride = std::move(id); }

NetworkReachability Application::InternetReachability() { return S().reachability; }
void Application::SetInternetReachability(NetworkReachability value) { S().reachability = value; }

bool Application::IsAllowedUrl(std::string_view url) {
    if (url.empty() || url.size() > 4096) return false;
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;  // blanks and control characters
    }
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme = Lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https" || scheme == "itms-apps")
        return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "market") return rest.size() > 2 && rest.substr(0, 2) == "//";
    return false;
}

// The check comes before the handler lookup, so a refused link never reaches a handler. False can
// mean refused, no handler, or a handler that itself returned false.
bool Application::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Log::Error(Format("Application.OpenURL: refused link = {0}", url));
        return false;
    }
    if (!S().openUrl) {
        Log::Warning(Format("Application.OpenURL: no link handler; not opened: {0}", url));
        return false;
    }
    OpenUrlHandler handler = S().openUrl;  // a handler may replace itself while it runs
    return handler(url);
}

// Hands back the previous handler so that a caller can put it back later.
Application::OpenUrlHandler Application::SetOpenUrlHandler(OpenUrlHandler handler) {
    return std::exchange(S().openUrl, std::move(handler));
}

Vec2Int Application::ScreenSize() { return S().screen; }
void Application::SetScreenSize(Vec2Int pixels) { S().screen = pixels; }

// Until a safe area is set, this is the whole screen and follows SetScreenSize: 1080 by 1920 gives
// {0, 0, 1080, 1920}. Once set, it stays as given when the screen size changes.
Rect Application::SafeArea() {
    const State& s = S();
    if (s.safeAreaSet) return s.safeArea;
    return Rect{0.f, 0.f, float(s.screen.x), float(s.screen.y)};
}

void Application::SetSafeArea(Rect pixels) {
    S().safeArea = pixels;
    S().safeAreaSet = true;
}

std::string Application::DefaultPersistentDataPath() { return storage::DefaultDataFolder(); }
std::string Application::PersistentDataPath() { return storage::DataFolder(); }
// Also affects DeviceUniqueIdentifier, which looks for its file in the new folder on the next
// call.
void Application::SetPersistentDataPath(std::string path) { storage::SetDataFolder(std::move(path)); }
std::string Application::AssetsPath() { return storage::AssetsFolder(); }
void Application::SetAssetsPath(std::string path) { storage::SetAssetsFolder(std::move(path)); }

const std::string& Application::Platform() { return S().platform; }
void Application::SetPlatform(std::string platform) { S().platform = std::move(platform); }
// Only queues the path; whoever calls TakeScreenshotRequests does the work. With 64 waiting,
// further requests are dropped without a log line.
void Application::RequestScreenshot(std::string path) {
    // Bounded: a loop that asks every frame without a frame loop to serve it must not grow forever.
    if (S().screenshots.size() < 64) S().screenshots.push_back(std::move(path));
}

// Empties the queue as it returns it, so each request is handed out once, in the order asked.
std::vector<std::string> Application::TakeScreenshotRequests() { return std::exchange(S().screenshots, {}); }

bool Application::CanSetFullScreen() { return static_cast<bool>(S().fullScreen); }
bool Application::IsFullScreen() { return S().isFullScreen; }
// Passes the wish on and returns the handler's answer. It does not touch isFullScreen, which
// changes when ReportFullScreen is called, so IsFullScreen can still give the old state right
// after this returns true.
bool Application::SetFullScreen(bool fullScreen) {
    if (!S().fullScreen) return false;
    FullScreenHandler handler = S().fullScreen;  // the handler may replace itself
    return handler(fullScreen);
}
void Application::SetFullScreenHandler(FullScreenHandler handler) { S().fullScreen = std::move(handler); }
void Application::ReportFullScreen(bool fullScreen) { S().isFullScreen = fullScreen; }

bool Application::PrefersReducedMotion() { return S().prefersReducedMotion; }
void Application::SetPrefersReducedMotion(bool value) { S().prefersReducedMotion = value; }

bool Application::IsDebug() { return S().debug; }
void Application::SetDebug(bool value) { S().debug = value; }
bool Application::IsEditor() { return S().editor; }
void Application::SetEditor(bool value) { S().editor = value; }

// Replaces the whole State, so handlers, overrides, waiting screenshots and the cached id all go.
// The device-id file stays on disk and is read again when next needed.
void Application::Reset() {
    S() = State{};
    // The folders are held outside State, so the assignment above does not reach them.
    storage::SetDataFolder("");
    storage::SetAssetsFolder("");
}

}  // namespace engine
