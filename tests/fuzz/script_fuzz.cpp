// Fuzz target: any bytes as a headless-driver script, each line parsed as the
// driver reads it (std::getline on '\n').
#include "fuzz_targets.h"

#include <string>
#include <string_view>

#include "programs/headless/script_parser.h"

void FuzzScriptLines(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Each line in a buffer of its own size, so a read past it is seen.
        const std::string line(text.substr(start, end - start));
        ScriptCommand command;
        std::string error;
        if (ParseScriptLine(line, command, error)) {
            FuzzCheck(!ScriptOpName(command.Op).empty(), "a parsed command has a name");
            FuzzCheck(command.Text.size() <= line.size(), "a command's text comes from its line");
            if (command.Op == ScriptOp::Answer)
                FuzzCheck(command.A >= 0 && command.A <= static_cast<int32_t>(AnswerButton::Ok), "answer is a button");
        } else {
            FuzzCheck(!error.empty(), "a refused line says why");
        }
        start = end + 1;
    }
}
