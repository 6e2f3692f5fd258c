// The help page, shown by the platform's help viewer when it is installed.
#pragma once

#include <string>
#include <string_view>

// The page's file name and its two anchors.
inline constexpr std::string_view HelpFileName = "tessloom.htm";
inline constexpr std::string_view HelpAnchorAtStart = "overview";
inline constexpr std::string_view HelpAnchorContents = "Main_Contents";

// Opens the help: at the first start at "overview" (silently nothing when
// the page is missing), otherwise at "Main_Contents" (the help-missing
// message when the page is missing). Called by the menu, the help message
// and the dialogs' help requests.
void ShowHelp(bool atStart);

// The folder holding the page near the program at `programPath`:
// <prefix>/share/tessaloom beside an installed one (<prefix>/bin/PROGRAM,
// wherever the prefix was moved, the Debian package's /usr among them), or
// <build>/share/tessaloom for one run from the build tree
// (<build>/programs/desktop/PROGRAM). Empty when neither holds it.
std::string HelpFolderNear(const std::string& programPath);

// The folder searched for the page: the installed data folder unless set
// (the headless driver's --data, tests). Empty restores the default.
void SetHelpFolder(std::string_view folder);
std::string HelpFilePath();
