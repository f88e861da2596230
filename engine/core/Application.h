#pragma once
// What the running application knows about itself and its device: identity, language, device id,
// network reachability, screen, folders, platform. A static facade: the backend (platform/) and
// the app fill it at start-up, tests set what they need and call Reset() afterwards.
//
// Everything is main-thread only. Getters never fail: an unset value reads as its documented
// default.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Application {
public:
    // Opens a link in the system browser or store. Returns true if the link was handed over.
    using OpenUrlHandler = std::function<bool(const std::string& url)>;

    // Reverse-domain package identifier, e.g. "com.tavik.mirrun" (the default).
    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);
    // Product name shown to people (default "Mirrun") and version name (default "0.1.0").
    static const std::string& ProductName();
    static void SetProductName(std::string name);
    static const std::string& Version();
    static void SetVersion(std::string version);

    // The device language as a system-language name: "English", "Russian", "ChineseSimplified",
    // ... or "Unknown" (the names the localization stores and compares). Taken from the locale
    // (LC_ALL, then LC_MESSAGES, then LANG) unless set.
    static std::string SystemLanguage();
    // The same language as a lower-case ISO 639-1 code ("en", "ru", "zh"); "" when unknown.
    static std::string SystemLanguageCode();
    // Overrides the device language with a system-language name ("" returns to the locale).
    static void SetSystemLanguage(std::string languageName);
    // Maps a POSIX locale text ("ru_RU.UTF-8", "pt_BR", "zh_TW", "C") to a system-language name.
    static std::string LanguageNameFromLocale(std::string_view locale);
    // Maps a system-language name back to its ISO 639-1 code ("" for "Unknown" or a foreign name).
    static std::string LanguageCodeFromName(std::string_view languageName);

    // A stable id of this installation: 32 lower-case hex digits, generated once from the
    // operating system's random source and kept in the file "device-id" of the persistent data
    // folder. When that folder cannot be written, or the file is there but may not be opened
    // (another user's; it is then left untouched), the id lasts for this run only (and a line is
    // logged).
    static std::string DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);  // tests; "" returns to the stored one

    // Network reachability as the backend last reported it (default: local network).
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability value);

    // Opens `url` through the installed handler (the SDL backend installs SDL_OpenURL; never a
    // shell). Only http, https, market and itms-apps links without blanks or control characters
    // are handed over; anything else, or no handler, logs a line and returns false.
    static bool OpenURL(const std::string& url);
    static OpenUrlHandler SetOpenUrlHandler(OpenUrlHandler handler);  // returns the previous one
    static bool IsAllowedUrl(std::string_view url);

    // Screen size in pixels (default 1080 x 1920 until the backend reports the window).
    static Vec2Int ScreenSize();
    static void SetScreenSize(Vec2Int pixels);
    // The part of the screen not covered by notches or rounded corners, in pixels, origin at the
    // lower-left corner, y up. The whole screen unless the backend sets a smaller area.
    static Rect SafeArea();
    static void SetSafeArea(Rect pixels);

    // The per-user writable data folder: $XDG_DATA_HOME/Mirrun, else ~/.local/share/Mirrun, unless
    // set (the command line's --data-dir). Not created here.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);  // "" returns to the default
    static std::string DefaultPersistentDataPath();

    // The folder of shipped assets: the compile definition MIRRUN_ASSETS_DIR unless set.
    static std::string AssetsPath();
    static void SetAssetsPath(std::string path);  // "" returns to the default

    // "Linux", "Web", "Windows", "macOS" or "Unknown".
    static const std::string& Platform();
    static void SetPlatform(std::string platform);
    // Asks the backend to capture the next drawn frame into `path` (a PNG picture). The frame loop
    // takes the requests after the frame's step; nothing is captured without a frame loop.
    static void RequestScreenshot(std::string path);
    // The requests since the last call, oldest first (the frame loop's side).
    static std::vector<std::string> TakeScreenshotRequests();

    // Full screen, where the backend offers it (a desktop window): the backend installs a handler
    // that switches the window and says whether it could; without one the game runs as it is.
    using FullScreenHandler = std::function<bool(bool fullScreen)>;
    static bool CanSetFullScreen();
    static bool IsFullScreen();
    // Asks the backend to enter or leave full screen; false without a handler or when it failed.
    static bool SetFullScreen(bool fullScreen);
    // The backend's side: the handler, and the state it is in now (it may change on its own, F11).
    static void SetFullScreenHandler(FullScreenHandler handler);
    static void ReportFullScreen(bool fullScreen);

    // The device's wish for less motion (the browser's prefers-reduced-motion); false unless the
    // backend reports it.
    static bool PrefersReducedMotion();
    static void SetPrefersReducedMotion(bool value);

    // Developer build (developer tools on) and editor-like runs; both false unless set.
    static bool IsDebug();
    static void SetDebug(bool value);
    static bool IsEditor();
    static void SetEditor(bool value);

    // Every value back to its default, the cached device id and the URL handler dropped.
    static void Reset();
};

}  // namespace engine
