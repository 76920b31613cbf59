#include "sdk/ads/StandIn.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/runtime/Runtime.h"

namespace sdk::ads {
namespace {

// Mutex guards all other fields. Once HouseRead is true, House is not empty; the modulo in
// StandIn::House relies on that.
struct State {
    std::mutex Mutex;
    AdsMode Mode = AdsMode::Fill;
    // Seeded at random, so latencies differ between runs until Seed is called.
    std::mt19937_64 Latency{std::random_device{}()};
    std::map<std::pair<Network, AdFormat>, std::deque<Outcome>> Scripts;
    std::map<std::pair<Network, AdFormat>, int> Requests;
    std::vector<HouseAd> House;
    bool HouseRead = false;
    size_t NextHouse = 0;
};

// Returns the state without locking it; each caller takes the mutex first.
State& S() {
    static State state;
    return state;
}

std::vector<HouseAd> BuiltInHouseAds() {
    // The values are positional and must follow the order of HouseAd's fields. The picture paths
    // are empty, so views show these ads on their plain colour.
    return {
        {"Build a castle tonight", "Step-by-step plans for towers, walls and a drawbridge.", "Block Guides", "Open",
         "https://example.org/house/castles", "", "", "", "", 0x2E7D32FF},
        {"Sky islands pack", "Float above the clouds with forty new islands to explore.", "Island Makers", "Get it",
         "https://example.org/house/islands", "", "", "", "", 0x1565C0FF},
        {"Circuit school", "Learn circuits, doors and traps in short lessons.", "Circuit Club", "Learn more",
         "https://example.org/house/circuits", "", "", "", "", 0xC62828FF},
    };
}

// Returns at least one ad in every case: a missing file, broken JSON, no "Ads" entry or an empty
// list all lead to the built-in ads.
std::vector<HouseAd> ReadHouseAds() {
    const auto file = engine::Paths::PackagedAssetsFolder() / "ads" / "HouseAds.json";
    std::ifstream in(file);
    if (!in) return BuiltInHouseAds();
    try {
        std::vector<HouseAd> ads;
        // Kept in a variable: the loop walks a part of it.
        const nlohmann::json parsed = nlohmann::json::parse(in);
        for (const auto& item : parsed.at("Ads")) {
            HouseAd ad;
            // A missing key takes the default, but a value of the wrong type throws, and then the
            // whole list is dropped for the built-in one, including ads already read.
            ad.Headline = item.value("Headline", "");
            ad.Body = item.value("Body", "");
            ad.Advertiser = item.value("Advertiser", "");
            ad.CallToAction = item.value("CallToAction", "");
            ad.Link = item.value("Link", "");
            ad.BannerPicture = item.value("BannerPicture", "");
            ad.FullPicture = item.value("FullPicture", "");
            ad.IconPicture = item.value("IconPicture", "");
            ad.ImagePicture = item.value("ImagePicture", "");
            ad.Colour = item.value("Colour", 0x2E7D32FFu);
            ads.push_back(std::move(ad));
        }
        if (!ads.empty()) return ads;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("House ads: cannot read ") + file.string() + ": " + e.what());
    }
    return BuiltInHouseAds();
}

}  // namespace

// Accepts exactly the words ToString gives, in lower case. Other text returns false and leaves
// mode unchanged.
bool ParseAdsMode(const std::string& text, AdsMode& mode) {
    if (text == "fill")
        mode = AdsMode::Fill;
    else if (text == "none")
        mode = AdsMode::None;
    else if (text == "error")
        mode = AdsMode::Error;
    else
        return false;
    return true;
}

const char* ToString(AdsMode mode) {
    switch (mode) {
        case AdsMode::Fill:
            return "fill";
        case AdsMode::None:
            return "none";
        case AdsMode::Error:
            return "error";
    }
    return "fill";
}

void StandIn::SetMode(AdsMode mode) {
    std::lock_guard lock(S().Mutex);
    S().Mode = mode;
}

AdsMode StandIn::Mode() {
    std::lock_guard lock(S().Mutex);
    return S().Mode;
}

void StandIn::Seed(std::uint64_t seed) {
    std::lock_guard lock(S().Mutex);
    S().Latency.seed(seed);
}

Outcome StandIn::Next(Network network, AdFormat format) {
    std::lock_guard lock(S().Mutex);
    auto key = std::make_pair(network, format);
    // Scripted requests are counted too.
    ++S().Requests[key];
    auto& script = S().Scripts[key];
    if (!script.empty()) {
        Outcome outcome = script.front();
        script.pop_front();
        return outcome;
    }
    // From 300 to 2500 ms, both included. Drawn before the mode is looked at, so changing the mode
    // does not shift the sequence of a seeded run; scripted outcomes draw nothing.
    const int latency = std::uniform_int_distribution<int>(300, 2500)(S().Latency);
    switch (S().Mode) {
        case AdsMode::Fill:
            return Outcome::Fill(latency);
        case AdsMode::None:
            return Outcome::NoFill(latency);
        case AdsMode::Error:
            return Outcome::Error(latency);
    }
    return Outcome::Fill(latency);
}

void StandIn::Script(Network network, AdFormat format, const std::vector<Outcome>& outcomes) {
    std::lock_guard lock(S().Mutex);
    auto& script = S().Scripts[{network, format}];
    // Appends behind outcomes still waiting; it does not replace them.
    for (auto& outcome : outcomes) script.push_back(outcome);
}

size_t StandIn::ScriptsLeft(Network network, AdFormat format) {
    std::lock_guard lock(S().Mutex);
    // A lookup with find, so that asking does not add an entry to the map.
    auto it = S().Scripts.find({network, format});
    return it == S().Scripts.end() ? 0 : it->second.size();
}

int StandIn::Requests(Network network, AdFormat format) {
    std::lock_guard lock(S().Mutex);
    auto it = S().Requests.find({network, format});
    return it == S().Requests.end() ? 0 : it->second;
}

// The house ads and the state of the random generator survive a reset.
void StandIn::Reset() {
    std::lock_guard lock(S().Mutex);
    S().Mode = AdsMode::Fill;
    S().Scripts.clear();
    S().Requests.clear();
    S().NextHouse = 0;
}

const HouseAd& StandIn::House(size_t index) {
    std::lock_guard lock(S().Mutex);
    if (!S().HouseRead) {
        S().House = ReadHouseAds();
        S().HouseRead = true;
    }
    // Any index is valid: with three ads, index 4 gives the second one.
    return S().House[index % S().House.size()];
}

size_t StandIn::NextHouseIndex() {
    std::lock_guard lock(S().Mutex);
    // Hands out 0, 1, 2 and so on without wrapping; House does the wrapping.
    return S().NextHouse++;
}

void StandIn::SetHouseAds(std::vector<HouseAd> ads) {
    std::lock_guard lock(S().Mutex);
    S().House = ads.empty() ? BuiltInHouseAds() : std::move(ads);
    // Marks the list as read, so the file cannot replace it later.
    S().HouseRead = true;
}

// ---- SdkThread ---------------------------------------------------------------------------

SdkThread::SdkThread(std::string name) : _name(std::move(name)), _thread([this] { Loop(); }) {}

SdkThread::~SdkThread() {
    {
        // Set under the lock, or the loop could test the flag, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    _thread.join();
}

void SdkThread::RunAndWait(const std::function<void()>& work) {
    // Work started from the thread itself runs directly, since waiting for its own loop would
    // never end.
    if (IsCurrent()) {
        work();
        return;
    }
    std::unique_lock lock(_mutex);
    // There is one slot for work, so a second caller waits here until the first has emptied it.
    _changed.wait(lock, [this] { return _work == nullptr; });
    // Only a pointer is kept, which holds because the caller stays blocked until the work is done.
    _work = &work;
    _done = false;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _done; });
    _work = nullptr;
    // Callers waiting for the slot and the loop share one condition variable, so all are woken and
    // each checks its own condition.
    _changed.notify_all();
}

void SdkThread::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // Testing _done keeps the same work from running twice in the time before its caller
        // clears the slot.
        _changed.wait(lock, [this] { return _stop || (_work && !_done); });
        if (_stop) return;
        const std::function<void()>* work = _work;
        // Work runs unlocked, so other callers can reach their wait meanwhile.
        lock.unlock();
        try {
            (*work)();
        } catch (const std::exception& e) {
            // A network's event handler that throws must not end the network's thread.
            engine::Log::Exception(e);
        }
        lock.lock();
        // Reached also after a caught exception, so the caller is released; the exception is
        // logged and not passed on.
        _done = true;
        _changed.notify_all();
    }
}

void AfterLatency(int latencyMs, std::function<void()> done) {
    // Without a runtime there is no timer, and done is never called.
    if (!engine::Runtime::HasCurrent()) return;
    auto& runtime = engine::Runtime::Current();
    // Milliseconds become seconds on the runtime's clock, so 1500 is due 1.5 seconds from now; a
    // negative latency counts as 0.
    runtime.AddTimer(runtime.Time() + std::max(0, latencyMs) / 1000.0,
                     [done = std::move(done)](engine::WaitOutcome outcome) {
                         // A timer that ends in another way than by falling due drops the
                         // callback.
                         if (outcome == engine::WaitOutcome::Due) done();
                     });
}

}  // namespace sdk::ads
