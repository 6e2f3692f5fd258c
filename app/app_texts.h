// The texts the application shows (message boxes and their captions) and the
// one setting of the help-missing message: the maker's web address.
#pragma once

#include <string_view>

inline constexpr std::u16string_view ProgramTitle = u"Tessaloom";  // class and window title

inline constexpr std::u16string_view LandscapeCaption = u"Tessaloom";
inline constexpr std::u16string_view LandscapeText =
    u"Tessaloom for Pocket PC can only be run in portrait mode.";
inline constexpr std::u16string_view MenuBarErrorCaption = u"Error";
inline constexpr std::u16string_view MenuBarErrorText = u"Could not create menu bar";
inline constexpr std::u16string_view NewGameCaption = u"New Game";
inline constexpr std::u16string_view NewGameText = u"Do you want to start a new game?";
inline constexpr std::u16string_view HelpMissingCaption = u"Help file not found";

// The maker's web address, shown when the help page is not installed.
inline constexpr std::u16string_view MakerWebAddress = u"https://www.quorvale.example/tessaloom";

inline constexpr std::u16string_view HelpMissingIntro =
    u"To read about how to play Tessaloom, please visit our website at:";
