#pragma once
// NativeShare: shares a plain text the way this platform can -- on the clipboard, with a short
// localized confirmation over everything. Build it, set the text (and a subject, which the
// clipboard has no place for), then Share:
//
//   NativeShare().SetText(InAppReview::AppBundleUrl()).Share();

#include <string>

namespace app {

class NativeShare {
public:
    NativeShare& SetSubject(std::string subject);
    NativeShare& SetText(std::string text);
    // Writes "Share" to the log.
    void Share();

    const std::string& Subject() const { return _subject; }
    const std::string& Text() const { return _text; }

private:
    std::string _subject;
    std::string _text;
};

}  // namespace app
