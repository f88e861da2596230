// Grid records (one board or figure grid, or a list of them): parse, write back, parse again: the
// same text. The first byte chooses the single grid or the list reader.
#include "FuzzSupport.h"
#include "mirrun/rules/BoardConfigJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzz::Scratch();
    if (size == 0) return 0;
    using tavik::BoardConfigJson;
    std::string_view text = fuzz::AsText(data + 1, size - 1);
    if (data[0] & 1) {
        auto first = BoardConfigJson::ParseList(text, "fuzz");
        if (!first) return 0;
        const std::string written = BoardConfigJson::ListToText(*first);
        auto second = BoardConfigJson::ParseList(written, "fuzz again");
        fuzz::Check(second.has_value(), "the written grid list does not read");
        fuzz::Check(BoardConfigJson::ListToText(*second) == written, "the grid list changed on the way back");
    } else {
        auto first = BoardConfigJson::Parse(text, "fuzz");
        if (!first) return 0;
        const std::string written = BoardConfigJson::ToText(*first);
        auto second = BoardConfigJson::Parse(written, "fuzz again");
        fuzz::Check(second.has_value(), "the written grid does not read");
        fuzz::Check(BoardConfigJson::ToText(*second) == written, "the grid changed on the way back");
    }
    return 0;
}
