/*
 * Builds log text and writes it through one replaceable sink. A line passes the level check, has
 * its control bytes escaped, then goes to the sink, or to stderr when none is set. The sink and
 * the minimum level are process-wide state in function-local statics, created on first use. A
 * capture installs itself as the sink and puts the earlier one back when destroyed, so nested
 * captures must end in reverse order.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

// Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable, while 0x1B becomes \x1b.
std::string EscapeLogText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    static const char* hex = "0123456789abcdef";
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out += c;
            continue;
        }
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        }
    }
    return out;
}

std::string LogValue(std::string_view value) {
    if (value.size() <= kLogValueBytes) return std::string(value);
    // The value is longer than kLogValueBytes here, so value[cut] exists. With a three-byte
    // character at bytes 199 to 201, value[200] is a continuation byte, so the cut moves to 199.
    size_t cut = kLogValueBytes;
    // Back off over continuation bytes (10xxxxxx) to the start of the character that is cut.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return std::string(value.substr(0, cut)) + "... (" + std::to_string(value.size()) + " bytes)";
}

void Log::Write(LogLevel level, std::string_view rawText) {
    if (level < MinimumLevel()) return;
    // Lines often quote what a bad file held; a control byte there must not reach the terminal or
    // split the line.
    std::string text = EscapeLogText(rawText);
    const Sink& sink = CurrentSink();
    if (sink) {
        sink(LogLine{level, std::move(text)});
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture(bool forward) : _forward(forward) {
    // The lambda holds `this`, so the capture must stay at one address while installed; the
    // deleted copy operations see to that.
    _previous = Log::SetSink([this](const LogLine& line) {
        _lines.push_back(line);
        if (_forward && _previous) _previous(line);
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
    size_t n = 0;
    for (const LogLine& l : _lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

namespace detail {
std::string FormatImpl(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are taken first, so "{{0}}" gives "{0}" and uses no argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            // Reads at most five digits, which keeps index at or below 99999 and free of overflow.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i < 6) {
                index = index * 10 + size_t(pattern[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                // The argument is not scanned again, so braces inside a value stay as they are.
                out += args[index];
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}
}  // namespace detail

}  // namespace engine
