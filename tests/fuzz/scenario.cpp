// Scenario files as the headless runner reads them: lines, words and the values in them.
#include "app/headless/ScenarioParser.h"
#include "app/headless/ScenarioValue.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veltrane;
    fuzz::once();
    for (const ScenarioLine& line : ScenarioParser::parse(fuzz::as_text(data, size))) {
        if (!line.error.empty()) continue;
        // What is written back reads as the same words (a bare word with a backslash comes back
        // quoted, which changes nothing it means).
        const ScenarioLine again = ScenarioParser::parse_line(line.text(), line.number);
        if (again.words.size() != line.words.size()) __builtin_trap();
        for (size_t i = 0; i < line.words.size(); ++i)
            if (again.words[i].text != line.words[i].text) __builtin_trap();
        for (const ScenarioWord& word : line.words) {
            ScenarioValue v = ScenarioValue::from_word(word);
            (void)v.matches(v.to_json());
        }
    }
    return 0;
}
