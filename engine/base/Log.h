#pragma once
// The debug log. Lines are plain text, usually "Class.Operation: what happened"; values go in
// through numbered placeholders: Log::Info(Format("End init service: {0}   success = {1}", n, ok)).
// By default lines go to stderr; tests install a capture (LogCapture) to read them back.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped before reaching the sink (default: Info, everything).
    static void SetMinimumLevel(LogLevel level);
};

// `text` with every control byte (below 0x20, and 0x7F) written as an escape: \n, \r, \t or \xNN.
// Log::Write applies it to every line, so one line of the log is always one line.
std::string EscapeLogText(std::string_view text);

// A value quoted in a log line (a stored text, a key read from a file): as it is up to
// kLogValueBytes bytes; longer, its first kLogValueBytes bytes (never half a UTF-8 character)
// followed by "... (N bytes)", so a huge stored value cannot flood the log.
inline constexpr size_t kLogValueBytes = 200;
std::string LogValue(std::string_view value);

// Records every line written while it exists (and still passes them to the previous sink if
// `forward` is set). Not thread-safe; the game logs from the main thread only.
class LogCapture {
public:
    explicit LogCapture(bool forward = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // True if some line contains the fragment.
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    Log::Sink _previous;
    bool _forward;
};

namespace detail {
template <typename T>
std::string ToLogText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else {
        std::ostringstream s;
        s << v;
        return s.str();
    }
}
std::string FormatImpl(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace detail

// Replaces {0}, {1}, ... with the arguments. Booleans read "True"/"False"; an index without an
// argument is left as it stands; "{{" and "}}" are literal braces.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return detail::FormatImpl(pattern, {detail::ToLogText(args)...});
}

}  // namespace engine
