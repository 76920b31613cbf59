#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Guard.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// ---- The manager: every top-level tween of the current runtime ---------------------------------

// Holds the playing top-level tweens and advances them from a Tweens-phase hook. The hook is
// installed on first use in each runtime: the hook's function owns a token, so when a runtime
// (and with it its hooks) is destroyed the token expires, and the next tween installs the hook
// in the new runtime and drops the tweens of the old one without callbacks.
class TweenManager {
    // A wait shorter than this is no wait: the next frame comes sooner anyway.
    static constexpr double QuietEpsilon = 1e-6;

public:
    static TweenManager& Instance() {
        static TweenManager manager;
        return manager;
    }

    void Register(std::shared_ptr<Tween> tween) {
        EnsureInstalled();
        tween->_createdFrame = Runtime::HasCurrent() ? Runtime::Current().FrameCount() : 0;
        _tweens.push_back(std::move(tween));
        // Made outside a frame's Tweens phase, it is seen in the next one.
        if (Runtime::HasCurrent()) Runtime::Current().RequestFrame();
    }

    void Unregister(const Tween* tween) {
        std::erase_if(_tweens, [tween](const auto& t) { return t.get() == tween; });
    }

    size_t PlayingCount() {
        EnsureInstalled();
        return static_cast<size_t>(
            std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->IsPlaying(); }));
    }

private:
    void EnsureInstalled() {
        if (!Runtime::HasCurrent()) return;
        if (!_installedToken.expired()) return;
        // A new runtime: whatever we still hold belonged to the previous one.
        _tweens.clear();
        _updatedOnce = false;
        auto token = std::make_shared<char>(0);
        _installedToken = token;
        Runtime::Current().AddPhaseHook(FramePhase::Tweens, [this, token] { Update(); });
    }

    void Update() {
        Runtime& runtime = Runtime::Current();
        uint64_t frame = runtime.FrameCount();
        // A window at rest sleeps while every tween waits out a delay or an interval, and the
        // frame that ends the sleep is one frame long (Runtime::LimitNextDelta); the tweens that
        // were waiting get the time slept as well, at the time scale the sleep had. A paused
        // one gets none of it.
        const double slept = _updatedOnce ? std::max(0.0, runtime.Time() - _lastTime - runtime.DeltaTime()) : 0.0;
        const double scaled = runtime.ScaledDeltaTime();
        const double unscaled = runtime.DeltaTime();
        // A snapshot: callbacks may make and kill tweens while we walk.
        auto tweens = _tweens;
        for (auto& tween : tweens) {
            if (tween->_killed || tween->_inSequence || tween->_createdFrame >= frame) continue;
            const double asleep = tween->_waitsOnClock ? slept : 0.0;
            tween->Advance(tween->_time == TweenTime::Scaled ? scaled + asleep * _lastScale : unscaled + asleep);
        }
        std::erase_if(_tweens, [](const auto& t) { return t->_killed || t->_inSequence; });
        _updatedOnce = true;
        _lastTime = runtime.Time();
        _lastScale = runtime.TimeScale();
        AskForTheNextChange(runtime);
    }

    // A tween that moves needs the next frame; one that waits out a delay or an interval needs a
    // frame when the wait ends; a paused one, or a scaled one while the time scale is 0, none
    // (Play and Runtime::SetTimeScale ask for a frame themselves).
    void AskForTheNextChange(Runtime& runtime) {
        double wait = std::numeric_limits<double>::infinity();
        for (const auto& tween : _tweens) {
            double quiet = tween->QuietSeconds();
            if (tween->_time == TweenTime::Scaled && std::isfinite(quiet))
                quiet = runtime.TimeScale() > 0 ? quiet / runtime.TimeScale() : std::numeric_limits<double>::infinity();
            tween->_waitsOnClock = quiet > QuietEpsilon && std::isfinite(quiet);
            wait = std::min(wait, quiet);
        }
        if (wait <= QuietEpsilon)
            runtime.RequestFrame();
        else if (std::isfinite(wait))
            runtime.RequestFrameAt(runtime.Time() + wait);
    }

    std::vector<std::shared_ptr<Tween>> _tweens;
    std::weak_ptr<char> _installedToken;
    bool _updatedOnce = false;
    double _lastTime = 0;
    float _lastScale = 1;
};

// ---- Leaf tweens -------------------------------------------------------------------------------

namespace {

// Frame times add up in floating point, and durations often come as floats (0.3f is 0.3 +
// 1.2e-8): an end that is a rounding error away must not cost a whole extra frame. A
// microsecond is far below a frame and far above those errors.
constexpr double TimeEpsilon = 1e-6;

class ValueTween final : public Tween {
public:
    ValueTween(Getter getter, Setter setter, float endValue, double duration)
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue) {}
    ValueTween(float from, float to, double duration, Setter setter)
        : Tween(duration), _setter(std::move(setter)), _start(from), _end(to) {}

private:
    void Startup() override {
        if (_getter && LinkAlive()) _start = _getter();
    }
    void Apply(double time, bool) override {
        if (!_setter || !LinkAlive()) return;
        float linear = Duration() > 0 ? static_cast<float>(std::clamp(time / Duration(), 0.0, 1.0)) : 1.0f;
        _setter(_start + (_end - _start) * EasedProgress(linear));
    }

    Getter _getter;
    Setter _setter;
    float _start = 0;
    float _end;
};

// An empty stretch of a sequence, or a point on it that calls back once per pass.
class MarkerTween final : public Tween {
public:
    explicit MarkerTween(double duration, Callback callback = {}) : Tween(duration), _callback(std::move(callback)) {}

private:
    // An interval changes nothing, and a callback that has run waits for its sequence's end.
    double QuietSecondsAt(double) const override {
        return _callback && !_called ? 0 : std::numeric_limits<double>::infinity();
    }
    void Apply(double time, bool forward) override {
        if (!_callback) return;
        if (!forward && time <= 0) _called = false;
        if (forward && !_called) {
            _called = true;
            Fire(_callback, "sequence callback");
        }
    }
    Callback _callback;
    bool _called = false;
};

}  // namespace

// ---- Tween -------------------------------------------------------------------------------------

Tween::Tween(double duration) { SetDuration(duration); }

Tween::~Tween() = default;

std::shared_ptr<Tween> Tween::To(Getter getter, Setter setter, float endValue, double duration) {
    auto tween = std::make_shared<ValueTween>(std::move(getter), std::move(setter), endValue, duration);
    TweenManager::Instance().Register(tween);
    return tween;
}

std::shared_ptr<Tween> Tween::FromTo(float from, float to, double duration, Setter setter) {
    auto tween = std::make_shared<ValueTween>(from, to, duration, std::move(setter));
    TweenManager::Instance().Register(tween);
    return tween;
}

size_t Tween::PlayingCount() { return TweenManager::Instance().PlayingCount(); }

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    _curve.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    _curve = std::move(curve);
    return *this;
}

Tween& Tween::SetLink(const SceneThing& target) {
    _link = target.Life();
    _hasLink = true;
    return *this;
}

Tween& Tween::SetTime(TweenTime time) {
    _time = time;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    _delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    _onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    _onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    if (!_paused) return;
    _paused = false;
    if (Runtime::HasCurrent()) Runtime::Current().RequestFrame();
}

double Tween::QuietSeconds() const {
    if (_killed || _paused || _complete) return std::numeric_limits<double>::infinity();
    if (_elapsed < _delay - TimeEpsilon) return _delay - _elapsed;
    // Later loops of a tween move all the time; only the first can be waited through.
    if (_loops != 1) return 0;
    return QuietSecondsAt(_elapsed - _delay);
}

double Tween::TotalDuration() const {
    if (_loops < 0 && !_inSequence) return std::numeric_limits<double>::infinity();
    return _delay + _duration * std::max(1, _loops);
}

float Tween::EasedProgress(float linear) const { return _curve ? _curve->Evaluate(linear) : Evaluate(_ease, linear); }

void Tween::Fire(const Callback& callback, const char* what) {
    if (callback) RunGuarded(what, callback);
}

double Tween::LoopPosition(int loop, double position) const {
    return _loopType == LoopType::Yoyo && loop % 2 == 1 ? _duration - position : position;
}

void Tween::Advance(double delta) {
    if (_killed || _paused || _complete) return;
    if (!LinkAlive()) {
        KillSilently();
        return;
    }
    Goto(_elapsed + delta);
}

void Tween::Goto(double time) {
    if (_killed) return;
    auto self = shared_from_this();  // a callback may drop the last owner
    double total = TotalDuration();
    time = std::max(0.0, std::min(time, total));
    bool backwards = time < _elapsed;
    _elapsed = time;

    if (time < _delay) {
        // Before the start: a sequence that rewinds puts a started child back to its start.
        if (_started && backwards) {
            Apply(LoopPosition(0, 0), false);
            _loopIndex = 0;
            _complete = false;
        }
        return;
    }
    if (!_started) {
        _started = true;
        Startup();
        if (_killed) return;
    }

    double local = time - _delay;
    int loops = _inSequence ? std::max(1, _loops) : _loops;
    bool finished = loops > 0 && time >= total - TimeEpsilon;
    int loop;
    double position;
    if (_duration <= 0) {
        loop = std::max(0, loops - 1);
        position = 0;
        finished = true;
    } else if (finished) {
        loop = loops - 1;
        position = _duration;
    } else {
        loop = static_cast<int>(std::floor(local / _duration));
        position = local - loop * _duration;
    }

    if (loop > _loopIndex) {
        // Finish the loop we were in; a restarting loop then rewinds to its start.
        Apply(LoopPosition(_loopIndex, _duration), true);
        if (_loopType == LoopType::Restart) Apply(0, false);
        _loopIndex = loop;
    } else if (loop < _loopIndex) {
        _loopIndex = loop;
    }
    if (!finished) _complete = false;

    Apply(LoopPosition(loop, position), !backwards);
    if (_killed) return;
    Fire(_onUpdate, "tween update");
    if (_killed) return;
    if (finished && !_complete) {
        _complete = true;
        Fire(_onComplete, "tween complete");
        if (!_inSequence) Kill(KillMode::Stop);
    }
}

void Tween::CompleteNow() {
    if (_complete || _killed) return;
    if (std::isfinite(TotalDuration())) {
        Goto(TotalDuration());
        return;
    }
    // Endless loops: the end of the loop in progress.
    auto self = shared_from_this();
    if (!_started) {
        _started = true;
        Startup();
    }
    Apply(LoopPosition(_loopIndex, _duration), true);
    Fire(_onUpdate, "tween update");
    _complete = true;
    Fire(_onComplete, "tween complete");
}

void Tween::Kill(KillMode mode) {
    if (_killed) return;
    auto self = shared_from_this();
    if (mode == KillMode::Complete && !_complete) {
        CompleteNow();
        if (_killed) return;  // reaching the end killed it already
    }
    _killed = true;
    Killed(false);
    Fire(_onKill, "tween kill");
}

void Tween::KillSilently() {
    if (_killed) return;
    _killed = true;
    Killed(true);
}

// ---- Sequence ----------------------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::Create() {
    auto sequence = std::shared_ptr<Sequence>(new Sequence());
    TweenManager::Instance().Register(sequence);
    return sequence;
}

void Sequence::Place(double at, std::shared_ptr<Tween> tween) {
    if (!tween || tween.get() == this || tween->_inSequence) return;
    TweenManager::Instance().Unregister(tween.get());
    tween->_inSequence = true;
    tween->_elapsed = 0;
    _children.push_back({at, std::move(tween)});
    std::stable_sort(_children.begin(), _children.end(), [](const Child& a, const Child& b) { return a.At < b.At; });
    double end = 0;
    for (const auto& child : _children) end = std::max(end, child.At + child.Item->TotalDuration());
    SetDuration(end);
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    _lastAppendAt = Duration();
    Place(_lastAppendAt, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    Place(_lastAppendAt, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(double atTime, std::shared_ptr<Tween> tween) {
    Place(std::max(0.0, atTime), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    auto gap = std::make_shared<MarkerTween>(seconds);
    return Append(gap);
}

Sequence& Sequence::AppendCallback(Callback callback) {
    auto marker = std::make_shared<MarkerTween>(0, std::move(callback));
    return Append(marker);
}

void Sequence::Apply(double time, bool forward) {
    auto self = shared_from_this();
    auto children = _children;  // a callback may append
    if (forward) {
        for (auto& child : children) {
            Tween& item = *child.Item;
            if (item._killed || child.At > time + TimeEpsilon) continue;
            double local = time - child.At;
            if (item._complete && local >= item.TotalDuration() - TimeEpsilon) continue;
            item.Goto(local);
            if (IsActive() == false) return;
        }
    } else {
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Tween& item = *it->Item;
            if (item._killed || it->At > _position + TimeEpsilon) continue;
            item.Goto(time - it->At);
            if (!IsActive()) return;
            if (time <= it->At + TimeEpsilon) item._complete = false;  // back at its start: it plays again
        }
    }
    _position = time;
}

double Sequence::QuietSecondsAt(double position) const {
    if (_onUpdate) return 0;  // its callback runs with every step of the timeline
    // Its end completes it; before that, the next child to be reached or the earliest change of
    // one already under way.
    double quiet = std::max(0.0, Duration() - position);
    for (const auto& child : _children) {
        const Tween& item = *child.Item;
        if (item._killed) continue;
        if (child.At > position + TimeEpsilon)
            quiet = std::min(quiet, child.At - position);
        else if (!item._complete)
            quiet = std::min(quiet, item.QuietSeconds());
    }
    return quiet;
}

void Sequence::Killed(bool silently) {
    auto children = std::move(_children);
    _children.clear();
    for (auto& child : children) {
        if (silently)
            child.Item->KillSilently();
        else
            child.Item->Kill(KillMode::Stop);
    }
}

}  // namespace engine
