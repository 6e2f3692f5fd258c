// Fuzz target: any bytes as a dialog template. What parses is checked for
// its bounds and then made into a dialog on the headless backend, drawn and
// tapped at points taken from the input.
#include "fuzz_targets.h"

#include <cstddef>
#include <span>
#include <vector>

#include "platform/dialog/dialog_template.h"
#include "platform/dialog/dialog_template_window.h"
#include "platform/headless/headless_backend.h"
#include "platform/message/message.h"
#include "platform/system/resources.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

constexpr int FuzzDialogId = 9100;

bool Terminated(const char16_t* text) {
    for (int i = 0; i < DialogTextCapacity; ++i)
        if (text[i] == 0) return true;
    return false;
}

bool AcceptAll(Window*, uint32_t message, uintptr_t, intptr_t) { return message == MsgInitDialog; }

}  // namespace

void FuzzDialogTemplate(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    DialogTemplate layout{};
    int errorLine = 0;
    if (!ParseDialogTemplate(bytes, layout, &errorLine)) {
        int lines = 1;
        for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
        FuzzCheck(errorLine >= 1 && errorLine <= lines, "a refused template names one of its lines");
        return;
    }
    FuzzCheck(layout.ControlCount >= 0 && layout.ControlCount <= MaxDialogControls, "control count in range");
    FuzzCheck(Terminated(layout.Caption) && Terminated(layout.FontFace), "dialog texts terminated");
    for (int i = 0; i < layout.ControlCount; ++i)
        FuzzCheck(Terminated(layout.Controls[i].Text), "control text terminated");

    // The real dialog from the same bytes, next to the built-in resources
    // (its icons, fonts).
    const std::span<const ResourceEntry> builtIn = AllResources();
    std::vector<ResourceEntry> table(builtIn.begin(), builtIn.end());
    table.push_back({"DIALOG", FuzzDialogId, bytes});
    headless::InstallHeadless(0);
    OverrideResources(table);
    Window* dialog = CreateDialogFromTemplate(FuzzDialogId, nullptr, AcceptAll);
    RunMessageLoop();
    // Taps at screen points from the input's last bytes, a few at most.
    for (size_t i = 0; dialog != nullptr && i + 1 < size && i < 16; i += 2) {
        headless::PushTap(data[size - 1 - i] % 240, data[size - 2 - i] * 320 / 256);
        RunMessageLoop();
    }
    if (dialog != nullptr && IsWindow(dialog)) DestroyWindow(dialog);
    RunMessageLoop();
    ResetWindowSystem();
    OverrideResources({});
    headless::UninstallHeadless();
}
