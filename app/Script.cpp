#include "app/Script.h"

#include <SDL_keyboard.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/storage/FileIO.h"

namespace tavik::app {

namespace {

// Inclusive limits. The messages in ParseScript spell out 3600, so change them together.
constexpr float kMaxSeconds = 3600.f;
constexpr float kMaxCoordinate = 1.0e6f;

// '\r' counts as blank, which lets files with CR LF line ends read like those with LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Splits a line into words; a word starting with '#' begins a comment and ends the line.
// `rest` receives, for each word, the remainder of the line from that word on (comment removed,
// trailing blanks trimmed), which file names use.
void SplitWords(std::string_view line, std::vector<std::string_view>& words,
                std::vector<std::string_view>& rest) {
    // `end` is where the content stops: the start of a comment or the end of the line, later moved
    // back over blanks. For "dump a b.json  # x" the words are "dump", "a" and "b.json", and
    // rest[1] is "a b.json".
    size_t end = line.size();
    size_t i = 0;
    std::vector<size_t> starts;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i >= line.size()) break;
        // Tested only where a word starts, so the '#' in "a#1.png" stays part of the name.
        if (line[i] == '#') {
            end = i;
            break;
        }
        size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        // `starts` grows in step with `words`, so rest[k] begins at words[k]. Both hold views into
        // the line, whose text must outlive them.
        words.push_back(line.substr(start, i - start));
        starts.push_back(start);
    }
    while (end > 0 && IsBlank(line[end - 1])) --end;
    for (size_t s : starts) rest.push_back(line.substr(s, end > s ? end - s : 0));
}

// The whole word must be a number, so "1.5s" fails. from_chars also reads "inf" and "nan", which
// the last test refuses; the range checks in ParseScript can therefore count on finite values.
bool ParseFloat(std::string_view word, float& out) {
    // std::from_chars for float is in libstdc++ 11+; strtof would accept locale forms and hex.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

bool EndsWithPng(std::string_view name) {
    if (name.size() <= 4) return false;
    std::string_view ext = name.substr(name.size() - 4);
    // Setting bit 0x20 lowers an ASCII letter: 'P' (0x50) becomes 'p' (0x70).
    return ext[0] == '.' && (ext[1] | 0x20) == 'p' && (ext[2] | 0x20) == 'n' && (ext[3] | 0x20) == 'g';
}

// Whether `name` written after "key " in a script reads back as `code`: one line, words apart
// by single spaces, none of them a comment, and SDL maps it to the same key.
bool KeyNameReadsBack(const std::string& name, SDL_Keycode code) {
    if (name.empty() || name[0] == '#') return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        if (ch == '\n' || ch == '\0') return false;
        // A space inside a name is fine, as in "Left Shift". One at either end would be lost when
        // SplitWords trims the line, and one before '#' would start a comment.
        if (IsBlank(ch) && (ch != ' ' || i == 0 || i + 1 == name.size() || name[i + 1] == '#')) return false;
    }
    return SDL_GetKeyFromName(name.c_str()) == code;
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text, std::string_view sourceName) {
    ScriptParseResult result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        result.commands.clear();
        result.error = "mirrun: " + std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + what;
        return result;
    };
    bool held = false;  // a `press` not yet released
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL character");

        std::vector<std::string_view> words, rest;
        SplitWords(line, words, rest);
        if (words.empty()) continue;
        if (result.commands.size() >= kMaxScriptCommands) return fail("too many commands (at most 100000)");

        std::string_view cmd = words[0];
        ScriptCommand c;
        c.line = lineNo;
        auto numbers = [&](size_t count, float* out) -> bool {
            for (size_t k = 0; k < count; ++k)
                if (!ParseFloat(words[k + 1], out[k])) return false;
            return true;
        };
        auto coordinatesOk = [](const float* v, size_t n) {
            for (size_t k = 0; k < n; ++k)
                if (std::fabs(v[k]) > kMaxCoordinate) return false;
            return true;
        };
        if (cmd == "wait") {
            float s = 0.f;
            if (words.size() != 2) return fail("'wait' needs one number: wait SECONDS");
            if (!numbers(1, &s))
                return fail("'wait' needs a number of seconds, not '" + std::string(words[1]) + "'");
            if (s < 0.f || s > kMaxSeconds) return fail("'wait' needs 0 to 3600 seconds");
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = s;
        } else if (cmd == "tap" && words.size() == 2) {
            // By name: the centre of the object shown under that name (or path ending) when the
            // command is reached, whatever the window's shape.
            float unused = 0.f;
            if (ParseFloat(words[1], unused)) return fail("'tap' needs two numbers: tap X Y");
            c.kind = ScriptCommand::Kind::Tap;
            c.text = std::string(words[1]);
        } else if (cmd == "tap") {
            float v[2];
            if (words.size() != 3 || !numbers(2, v)) return fail("'tap' needs two numbers: tap X Y");
            if (!coordinatesOk(v, 2)) return fail("'tap' coordinates are out of range");
            c.kind = ScriptCommand::Kind::Tap;
            c.from = {v[0], v[1]};
        } else if (cmd == "drag") {
            float v[5];
            if (words.size() != 6 || !numbers(5, v))
                return fail("'drag' needs five numbers: drag X1 Y1 X2 Y2 SECONDS");
            if (!coordinatesOk(v, 4)) return fail("'drag' coordinates are out of range");
            if (v[4] < 0.f || v[4] > kMaxSeconds) return fail("'drag' needs 0 to 3600 seconds");
            c.kind = ScriptCommand::Kind::Drag;
            c.from = {v[0], v[1]};
            c.to = {v[2], v[3]};
            c.seconds = v[4];
        } else if (cmd == "press") {
            float v[2];
            if (words.size() != 3 || !numbers(2, v)) return fail("'press' needs two numbers: press X Y");
            if (!coordinatesOk(v, 2)) return fail("'press' coordinates are out of range");
            c.kind = ScriptCommand::Kind::Press;
            c.from = {v[0], v[1]};
        } else if (cmd == "move") {
            float v[3];
            if (words.size() != 4 || !numbers(3, v))
                return fail("'move' needs three numbers: move X Y SECONDS");
            if (!coordinatesOk(v, 2)) return fail("'move' coordinates are out of range");
            if (v[2] < 0.f || v[2] > kMaxSeconds) return fail("'move' needs 0 to 3600 seconds");
            c.kind = ScriptCommand::Kind::Move;
            c.to = {v[0], v[1]};
            c.seconds = v[2];
        } else if (cmd == "release") {
            if (words.size() != 1) return fail("'release' takes nothing after it");
            c.kind = ScriptCommand::Kind::Release;
        } else if (cmd == "key") {
            if (words.size() < 2) return fail("'key' needs a key name: key NAME");
            std::string name(rest[1]);  // SDL names may hold blanks ("Left Shift")
            SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
            if (code == SDLK_UNKNOWN) return fail("unknown key '" + name + "'");
            c.kind = ScriptCommand::Kind::Key;
            c.text = SDL_GetKeyName(code);  // the canonical spelling ("escape" -> "Escape")
            // SDL reads any two to four bytes with a lead byte as one character, overlong forms
            // included, so "\xC0\xA3" names '#' and "\xC0\x8A" a line break. Such a key has no
            // spelling a script can hold; only names that read back as the same key are taken.
            if (!KeyNameReadsBack(c.text, code)) return fail("unknown key '" + name + "'");
        } else if (cmd == "screenshot") {
            if (words.size() < 2) return fail("'screenshot' needs a file name: screenshot FILE.png");
            c.kind = ScriptCommand::Kind::Screenshot;
            c.text = std::string(rest[1]);
            if (!EndsWithPng(c.text))
                return fail("'screenshot' needs a file name ending in .png, not '" + c.text + "'");
        } else if (cmd == "dump") {
            if (words.size() < 2) return fail("'dump' needs a file name: dump FILE.json");
            c.kind = ScriptCommand::Kind::Dump;
            c.text = std::string(rest[1]);
        } else if (cmd == "quit") {
            if (words.size() != 1) return fail("'quit' takes nothing after it");
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + std::string(cmd) + "'");
        }
        using Kind = ScriptCommand::Kind;
        if (held && (c.kind == Kind::Press || c.kind == Kind::Tap || c.kind == Kind::Drag))
            return fail("'" + std::string(cmd) + "' while the pointer is held (a 'release' is missing)");
        if (!held && (c.kind == Kind::Move || c.kind == Kind::Release))
            return fail("'" + std::string(cmd) + "' needs the pointer held by a 'press' first");
        if (c.kind == Kind::Press) held = true;
        if (c.kind == Kind::Release) held = false;
        result.commands.push_back(std::move(c));
    }
    result.ok = true;
    return result;
}

ScriptParseResult LoadScript(const std::string& path) {
    // The reader's own log line would be a second line for the same failure; the error below
    // says it all.
    engine::Log::Sink previous = engine::Log::SetSink([](const engine::LogLine&) {});
    engine::FileReadResult file = engine::ReadWholeFile(path, kMaxScriptBytes);
    // Put back before any return below, or later log lines would vanish into the empty sink.
    engine::Log::SetSink(std::move(previous));
    if (!file.Ok()) {
        ScriptParseResult r;
        // Each failure status gets one message. The last branch takes whatever is neither missing
        // nor unreadable as too large, so a new status in the reader needs its own branch here.
        if (file.status == engine::FileReadStatus::Missing)
            r.error = "mirrun: cannot read script '" + path + "': no such file";
        else if (file.status == engine::FileReadStatus::Error ||
                 file.status == engine::FileReadStatus::CannotOpen)
            r.error = "mirrun: cannot read script '" + path + "': not a readable file";
        else
            r.error = "mirrun: cannot read script '" + path + "': larger than 1 MiB";
        return r;
    }
    // The path becomes the source name in parse errors. The commands own their strings, so the
    // result may outlive `file`.
    return ParseScript(file.bytes, path);
}

}  // namespace tavik::app
