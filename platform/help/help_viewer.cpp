// The help viewer service: reading the page, opening or reusing the
// viewer's window, and telling the listener.
#include "platform/help/help_viewer.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "platform/help/help_viewer_window.h"

namespace platform {

namespace {

// Loads a help page and shows it in the one viewer window. StartHelpViewer gets the bytes from the
// built-in page or from disk, parses them into a fresh ViewerState, hands that to the window and
// then calls the listener. The scroll, Back and link queries look up the current window on each
// call and answer zero, false or an empty rectangle when there is none.
HelpViewerListener current_listener = nullptr;
std::string built_in_path;
// A view, not a copy: the bytes given to SetBuiltInHelpPage must stay alive while they are
// registered.
std::string_view built_in_page;

// The page's bytes, at most what the parser reads; false when the file
// cannot be opened.
bool ReadPage(const std::string& path, std::string& out) {
    if (!built_in_page.empty() && path == built_in_path) {
        out.assign(built_in_page.substr(0, help::MaxPageBytes));
        return true;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    out.clear();
    char buffer[8192];
    size_t got = 0;
    while (out.size() < help::MaxPageBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, got);
    // Checked before fclose ends the stream; a read error fails the page even if some bytes
    // arrived.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

help::ViewerState* OpenState() { return help::ViewerStateOf(help::CurrentViewer()); }

Rect ToScreen(const Window* window, const Rect& r) {
    const Point at = ClientToScreen(window, {r.Left, r.Top});
    return {at.X, at.Y, at.X + (r.Right - r.Left), at.Y + (r.Bottom - r.Top)};
}

}  // namespace

void SetHelpViewerListener(HelpViewerListener listener) { current_listener = listener; }

void SetBuiltInHelpPage(const std::string& path, std::string_view bytes) {
    // Empty bytes remove the built-in page, and its path is then looked up on disk again.
    built_in_path = bytes.empty() ? std::string() : path;
    built_in_page = bytes;
}

bool HelpFileExists(const std::string& path) {
    if (!built_in_page.empty() && path == built_in_path) return true;
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool StartHelpViewer(const std::string& path, std::string_view anchor, Window* owner) {
    std::string html;
    // Reading comes before any change to the window, so a failed read leaves the page already
    // shown in place.
    if (path.empty() || !ReadPage(path, html)) return false;
    auto state = std::make_unique<help::ViewerState>();
    state->Path = path;
    state->Page = help::ParseHelpPage(html);
    if (Window* open = help::CurrentViewer()) {
        help::ReplacePage(open, std::move(state), anchor);
    } else {
        Window* window = help::CreateViewerWindow(owner, std::move(state));
        if (window == nullptr) return false;
        help::ShowAnchor(window, anchor, false);
    }
    // Called last, so a start that failed is not reported. The anchor is a view: a listener that
    // keeps it must copy it.
    if (current_listener != nullptr) current_listener(path, anchor);
    return true;
}

Window* OpenHelpViewer() { return help::CurrentViewer(); }

bool CloseHelpViewer() {
    Window* window = help::CurrentViewer();
    if (window == nullptr) return false;
    DestroyWindow(window);
    return true;
}

int HelpViewerScroll() {
    const help::ViewerState* state = OpenState();
    return state != nullptr ? state->Scroll : 0;
}

bool HelpViewerCanGoBack() {
    const help::ViewerState* state = OpenState();
    return state != nullptr && !state->History.empty();
}

Rect HelpViewerBackRect() {
    Window* window = help::CurrentViewer();
    if (!HelpViewerCanGoBack()) return {};
    return ToScreen(window, help::BackButton(ClientRect(window)));
}

Rect HelpViewerLinkRect(std::string_view anchor) {
    Window* window = help::CurrentViewer();
    const help::ViewerState* state = OpenState();
    if (state == nullptr) return {};
    const Rect client = ClientRect(window);
    const Rect view = help::ViewRect(client);
    for (const help::LaidLine& line : state->Laid.Lines) {
        // From page to client coordinates: with view.Top 22, padding 4, Scroll 100 and a line Top
        // of 120, the line shows at 46.
        const int top = view.Top + help::PagePadding - state->Scroll + line.Top;
        for (const help::LaidPiece& piece : line.Pieces) {
            if (piece.Link < 0 || state->Laid.Links[static_cast<size_t>(piece.Link)] != anchor) continue;
            const int left = view.Left + help::TextLeft + piece.X;
            const Rect box = IntersectRects({left, top, left + help::PieceWidth(piece), top + line.Height}, view);
            // A part scrolled out of view gives an empty box and the search goes on, so a wrapped
            // link answers with its first visible part.
            if (!RectIsEmpty(box)) return ToScreen(window, box);
        }
    }
    return {};
}

}  // namespace platform
