#include "engine/platform/UrlOpener.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/DesktopOpener.h"
#include "engine/platform/RequestText.h"

namespace engine {
namespace {

class NoUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        Log::Info(fmt::format("URL not opened, no URL opener is installed: {}", url));
        return false;
    }
};

// Folds only `text`, and only ASCII letters, so `prefix` must be given in lower case. The size
// check comes first because std::equal would otherwise read past a shorter text.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == (t >= 'A' && t <= 'Z' ? static_cast<char>(t - 'A' + 'a') : t);
           });
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and wrongly count as
        // below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    if (control) return false;
    for (std::string_view web : {"http://", "https://"}) {
        if (!StartsWithNoCase(url, web)) continue;
        const std::string_view rest = url.substr(web.size());
        // A host: something before the path, query or fragment begins.
        return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    }
    return StartsWithNoCase(url, "mailto:") && url.size() > std::string_view("mailto:").size();
}

bool UrlOpener::Open(const std::string& url) {
    bool opened = false;
    if (!IsAllowed(url))
        Log::Warning(fmt::format("URL refused, only http, https and mailto URLs are opened: \"{}\"", url));
    else
        opened = Opener()->Open(url);
    if (!opened && OnNotOpened().HasListeners()) OnNotOpened().Invoke(url);
    return opened;
}

Event<const std::string&>& UrlOpener::OnNotOpened() {
    static Event<const std::string&> event;
    return event;
}

ServiceSlot<IUrlOpener>& UrlOpener::Slot() {
    static ServiceSlot<IUrlOpener> slot(
        []() -> std::shared_ptr<IUrlOpener> { return std::make_shared<NoUrlOpener>(); });
    return slot;
}

bool DesktopUrlOpener::Open(const std::string& url) {
    const DesktopOpener::Started child = DesktopOpener::Start(url);
    if (!child) {
        Log::Warning(fmt::format("URL not opened, {} could not be started: {}", DesktopOpener::Program,
                                 SystemErrorText(child.Error)));
        return false;
    }
    // The opener exits at once with an error when nothing on the desktop takes the URL (no web
    // browser, no mail program); otherwise it hands on and exits 0, or runs the program itself
    // for as long as it stays open. A failure within the first seconds is told on a thread of its
    // own; what a program started by it does hours later is not the link's answer.
    std::thread([pid = child.Pid, url] {
        const std::optional<DesktopOpener::Exit> exit = DesktopOpener::Wait(pid, DesktopUrlOpener::AnswerTime);
        if (!exit || exit->Signalled || exit->Code == DesktopOpener::ExitSuccess) return;
        Log::Warning(fmt::format("URL not opened, {} exited with {}: {}", DesktopOpener::Program, exit->Code, url));
        UrlOpener::OnNotOpened().Invoke(url);
    }).detach();
    return true;
}

}  // namespace engine
