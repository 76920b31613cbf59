#pragma once
// What the two ad-network stand-ins share: the run's mode (every request fills, none does, or
// every load fails), the scripts tests give per network, format and request, the seeded latency
// of a load, the house-ad set the ads are made from, and the thread the networks raise their
// events on.
//
// A load is decided when it is asked for (Next), and completes after its latency on the
// engine's clock (a timer, so a manual-clock test decides when). The completion then runs on the
// network's own thread (SdkThread::RunAndWait): the main thread waits for it, so whatever the
// event's handlers post to the main thread is there, in the same order, on every run.
//
// Main thread, except where a function says otherwise.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdk::ads {

// The two networks the stand-ins play.
enum class Network { Applovin, Admob };
// The formats a network serves.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen, Native };

// What every request of a run does unless a script says otherwise (--ads fill|none|error).
enum class AdsMode { Fill, None, Error };
// Parses "fill", "none", "error"; false for anything else.
bool ParseAdsMode(const std::string& text, AdsMode& mode);
const char* ToString(AdsMode mode);

// How a shown full-screen ad ends when nobody taps it.
enum class Presentation {
    WaitForUser,    // stays until its close button is tapped (or the back key, once it shows)
    WatchToEnd,     // closes by itself when its countdown runs out (a rewarded ad after its reward)
    CloseEarly,     // closed in the frame after it opened: no reward
    FailToDisplay,  // never opens; the network reports a display failure
};

// The outcome of one request.
struct Outcome {
    enum class Kind { Fill, NoFill, Error };
    Kind Result = Kind::Fill;
    int LatencyMs = 500;  // until the load completes (engine clock, unscaled)
    Presentation Show = Presentation::WaitForUser;

    static Outcome Fill(int latencyMs = 500, Presentation show = Presentation::WaitForUser) {
        return {Kind::Fill, latencyMs, show};
    }
    static Outcome NoFill(int latencyMs = 500) { return {Kind::NoFill, latencyMs, Presentation::WaitForUser}; }
    static Outcome Error(int latencyMs = 500) { return {Kind::Error, latencyMs, Presentation::WaitForUser}; }
};

// One house ad: the texts and pictures every format is made from. Picture paths may be empty
// or missing: the views then draw plain colours.
struct HouseAd {
    std::string Headline;
    std::string Body;
    std::string Advertiser;
    std::string CallToAction;
    std::string Link;           // opened by a tap on the ad (through the engine's URL opener)
    std::string BannerPicture;  // files below the packaged assets
    std::string FullPicture;
    std::string IconPicture;
    std::string ImagePicture;
    std::uint32_t Colour = 0x2E7D32FF;  // RGBA, the ad's accent where a picture is missing
};

class StandIn {
public:
    static void SetMode(AdsMode mode);
    static AdsMode Mode();
    // Seeds the latency of unscripted loads (--seed); unseeded runs draw from the device.
    static void Seed(std::uint64_t seed);

    // The outcome of the next request of `format` from `network`: the oldest script for it if
    // any, else what the mode says, with a latency of 300 to 2500 ms.
    static Outcome Next(Network network, AdFormat format);
    // Tests: appends outcomes for the next requests of a network's format, oldest first.
    static void Script(Network network, AdFormat format, const std::vector<Outcome>& outcomes);
    static size_t ScriptsLeft(Network network, AdFormat format);
    // How many requests of the format were made since the last Reset.
    static int Requests(Network network, AdFormat format);
    // Forgets scripts and counts, and goes back to Fill; tests call it between cases.
    static void Reset();

    // The house ads, read from "ads/HouseAds.json" of the packaged assets on first use (a
    // built-in set when there is none); `index` wraps around.
    static const HouseAd& House(size_t index);
    static size_t NextHouseIndex();
    // Tests: uses `ads` instead of the packaged set.
    static void SetHouseAds(std::vector<HouseAd> ads);
};

// A network's own thread: its events are raised there. RunAndWait hands it a piece of work and
// returns when it has run. Any thread but the network's own.
class SdkThread {
public:
    explicit SdkThread(std::string name);
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    void RunAndWait(const std::function<void()>& work);
    bool IsCurrent() const { return std::this_thread::get_id() == _thread.get_id(); }

private:
    void Loop();

    std::string _name;
    std::mutex _mutex;
    std::condition_variable _changed;
    const std::function<void()>* _work = nullptr;
    bool _done = false;
    bool _stop = false;
    std::thread _thread;
};

// Runs `done` on the main thread after `latencyMs` of engine time; nothing when no engine
// runtime exists. The timer is dropped silently if the runtime shuts down first.
void AfterLatency(int latencyMs, std::function<void()> done);

}  // namespace sdk::ads
