// The --script parser: any text gives commands or one error line. Accepted commands are printed
// back in the script's own grammar and must parse to the same commands.
#include <charconv>

#include "FuzzSupport.h"
#include "app/Script.h"

namespace {

// Without a precision argument, std::to_chars writes the shortest digits that identify this exact
// float, so 0.1f gives "0.1" and a correct reader gets the same bits back. That is what lets Same
// compare with ==.
std::string Number(float v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// Writes one command per line, with only the fields its kind uses. The switch has no default, so a
// kind without a case here would come out as an empty line.
std::string Print(const std::vector<tavik::app::ScriptCommand>& commands) {
    using Kind = tavik::app::ScriptCommand::Kind;
    std::string out;
    for (const auto& c : commands) {
        switch (c.kind) {
        case Kind::Wait: out += "wait " + Number(c.seconds); break;
        case Kind::Tap:
            // A non-empty text wins over the point, which is then not printed; with empty text, a
            // point of (10, 20.5) gives "tap 10 20.5".
            out += c.text.empty() ? "tap " + Number(c.from.x) + " " + Number(c.from.y) : "tap " + c.text;
            break;
        case Kind::Drag:
            out += "drag " + Number(c.from.x) + " " + Number(c.from.y) + " " + Number(c.to.x) + " " +
                   Number(c.to.y) + " " + Number(c.seconds);
            break;
        case Kind::Press: out += "press " + Number(c.from.x) + " " + Number(c.from.y); break;
        case Kind::Move:
            out += "move " + Number(c.to.x) + " " + Number(c.to.y) + " " + Number(c.seconds);
            break;
        case Kind::Release: out += "release"; break;
        case Kind::Key: out += "key " + c.text; break;
        case Kind::Screenshot: out += "screenshot " + c.text; break;
        case Kind::Dump: out += "dump " + c.text; break;
        case Kind::Quit: out += "quit"; break;
        }
        out += '\n';
    }
    return out;
}

// Compares every field, including those Print leaves out for the kind, so the parser must fill
// unused fields the same way both times.
bool Same(const tavik::app::ScriptCommand& a, const tavik::app::ScriptCommand& b) {
    return a.kind == b.kind && a.seconds == b.seconds && a.from == b.from && a.to == b.to && a.text == b.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzz::Scratch();
    auto first = tavik::app::ParseScript(fuzz::AsText(data, size), "fuzz");
    fuzz::Check(first.ok == first.error.empty(), "a result is both or neither accepted and refused");
    fuzz::Check(first.error.find('\n') == std::string::npos, "the error is more than one line");
    if (!first.ok) return 0;
    const std::string text = Print(first.commands);
    auto second = tavik::app::ParseScript(text, "fuzz again");
    fuzz::Check(second.ok, "the printed script does not parse");
    // Must come before the loop, which indexes both lists by the first one's size; Check aborts on
    // a mismatch.
    fuzz::Check(second.commands.size() == first.commands.size(), "the printed script has other commands");
    for (size_t i = 0; i < first.commands.size(); ++i)
        fuzz::Check(Same(first.commands[i], second.commands[i]), "a command changed on the way back");
    return 0;
}
