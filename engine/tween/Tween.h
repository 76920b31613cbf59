#pragma once
// Tweens: values animated over time, alone or in sequences.
//
//   auto move = Tween::LocalX(transform, 300, 0.25);          // a UI object's local x
//   move->SetEase(curve).OnComplete([] { ... });
//   auto show = Sequence::Create();
//   show->Append(Tween::LocalX(transform, 0, 0.3)).Append(Tween::LocalY(transform, 0, 0.3));
//   show->OnKill([] { ... });                                 // runs however the sequence ends
//
// Sections: options and enums, Tween, Sequence, targets.
//
// Playing. A tween plays from the moment it is made: the engine advances every playing tween
// once a frame, in the Tweens phase, by the frame's scaled time (Runtime::ScaledDeltaTime, so a
// time scale of 0 pauses them) or, with TweenTime::Unscaled, by the unscaled time. A tween made
// during a frame first moves in the next one, so it never swallows time that passed before it
// existed. Its start value is read from its getter when it first moves (after its delay), not
// when it is made.
//
// States of one tween (top level, i.e. not inside a sequence):
//   Playing   -- made; advanced each frame (Pause/Play toggle it)
//   Complete  -- reached its end: end values applied, OnUpdate, then OnComplete ran
//   Killed    -- OnKill ran (exactly once); never moves again
// Reaching the end kills a tween at once (Complete, then Killed). Kill(KillMode::Stop) leaves the
// values where they are; Kill(KillMode::Complete) first jumps to the end, with OnComplete. A tween
// linked to a scene object (SetLink) dies silently, without callbacks, once that object is
// destroyed -- its callbacks would only touch a dead object.
//
// Callbacks run on the main thread inside the engine's guard; they may kill or make tweens,
// including the one that calls them.

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

// ---- Options -----------------------------------------------------------------------------------

enum class TweenTime { Scaled, Unscaled };
enum class LoopType { Restart, Yoyo };  // Yoyo: every second loop plays backwards
enum class KillMode { Stop, Complete };

// ---- Tween -------------------------------------------------------------------------------------

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;
    using Callback = std::function<void()>;

    // Moves the value behind getter/setter from where it is when the tween starts to `endValue`
    // in `duration` seconds.
    static std::shared_ptr<Tween> To(Getter getter, Setter setter, float endValue, double duration);
    // A value of the caller's own from `from` to `to`, handed to `setter` each frame.
    static std::shared_ptr<Tween> FromTo(float from, float to, double duration, Setter setter);

    // Targets with the usual accessors (see "Targets" below); each tween is linked to its target.
    template <typename T>
    static std::shared_ptr<Tween> LocalX(T& target, float endValue, double duration);
    template <typename T>
    static std::shared_ptr<Tween> LocalY(T& target, float endValue, double duration);
    template <typename T>
    static std::shared_ptr<Tween> Alpha(T& target, float endValue, double duration);
    template <typename T>
    static std::shared_ptr<Tween> FillAmount(T& target, float endValue, double duration);
    // Any float property of a scene thing, read with `get(T&)` and written with `set(T&, float)`
    // while the target lives; the tween is linked to it.
    template <typename T, typename Get, typename Set>
    static std::shared_ptr<Tween> Property(T& target, Get get, Set set, float endValue, double duration);

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- settings: chainable; meant for before the tween first moves -----------------------
    Tween& SetEase(Ease ease);                 // default Linear
    Tween& SetEase(AnimationCurve curve);      // normalised time 0..1 -> progress
    Tween& SetLink(const SceneThing& target);  // dies with `target`
    Tween& SetTime(TweenTime time);            // default Scaled
    Tween& SetDelay(double seconds);           // before the first loop; default 0
    // `loops` plays (-1: endless; 0 counts as 1). Endless loops inside a sequence play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnUpdate(Callback callback);    // after every change of the values
    Tween& OnComplete(Callback callback);  // when the end is reached (or jumped to)
    Tween& OnKill(Callback callback);      // once, whenever the tween dies (not when its link does)

    // ---- control -----------------------------------------------------------------------------
    // Killing a killed tween does nothing. Killing a tween inside a sequence only removes it
    // from the sequence's playback.
    void Kill(KillMode mode = KillMode::Stop);
    void Pause() { _paused = true; }
    // Asks for a frame, so that a tween played again in a window at rest moves.
    void Play();

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && !_paused && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsInSequence() const { return _inSequence; }
    // Seconds of one loop, without the delay.
    double Duration() const { return _duration; }
    // Delay plus every loop; infinity for endless loops.
    double TotalDuration() const;
    // Seconds since the tween was made, delay included (it stops growing at the end).
    double Elapsed() const { return _elapsed; }

    // Playing tweens in the current runtime, for tests and diagnostics.
    static size_t PlayingCount();

protected:
    explicit Tween(double duration);
    void SetDuration(double duration) { _duration = duration < 0 ? 0 : duration; }
    float EasedProgress(float linear) const;
    bool LinkAlive() const { return !_hasLink || _link.IsAlive(); }
    void Fire(const Callback& callback, const char* what);

    // First moment the tween is reached: read start values.
    virtual void Startup() {}
    // Places the tween at `time` seconds into one loop (0..Duration). `forward` tells the
    // direction of play since the last call, which sequences need to order their children.
    virtual void Apply(double time, bool forward) = 0;
    // Called once as the tween dies: sequences kill their children.
    virtual void Killed(bool silently) { (void)silently; }
    // Seconds of the tween's own time, `position` seconds into its first loop, before it next
    // changes a value or calls back: 0 for a tween that moves every frame (the default),
    // infinity for one that does nothing until it ends.
    virtual double QuietSecondsAt(double position) const {
        (void)position;
        return 0;
    }
    // The same from where the tween is now, its delay included; infinity once it is paused,
    // complete or killed. Lets a window at rest sleep through delays and intervals.
    double QuietSeconds() const;

private:
    friend class Sequence;
    friend class TweenManager;

    void Advance(double delta);
    // `time`: seconds since the start of the tween, delay included.
    void Goto(double time);
    void CompleteNow();
    void KillSilently();
    double LoopPosition(int loop, double position) const;

    double _duration = 0;
    double _delay = 0;
    double _elapsed = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    int _loopIndex = 0;
    TweenTime _time = TweenTime::Scaled;
    Ease _ease = Ease::Linear;
    std::optional<AnimationCurve> _curve;
    LifeLink _link;
    bool _hasLink = false;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _paused = false;
    bool _inSequence = false;
    bool _waitsOnClock = false;  // top level: waited out a delay or an interval after the last frame
    uint64_t _createdFrame = 0;
    Callback _onUpdate, _onComplete, _onKill;
};

// ---- Sequence ----------------------------------------------------------------------------------

// Tweens placed on one timeline. Append puts a tween after everything so far, Join next to the
// last one appended, Insert at a given time. A tween given to a sequence stops playing on its
// own; the sequence moves it, calls its OnUpdate and OnComplete, and kills it (OnKill) when it
// dies itself. Within one frame the children are moved in timeline order, so a later tween
// reads its start value after the earlier ones have reached their ends.
class Sequence final : public Tween {
public:
    static std::shared_ptr<Sequence> Create();

    Sequence& Append(std::shared_ptr<Tween> tween);
    Sequence& Append(Tween& tween) { return Append(tween.shared_from_this()); }
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Join(Tween& tween) { return Join(tween.shared_from_this()); }
    Sequence& Insert(double atTime, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(Callback callback);

    size_t Count() const { return _children.size(); }

private:
    Sequence() : Tween(0) {}
    void Apply(double time, bool forward) override;
    void Killed(bool silently) override;
    double QuietSecondsAt(double position) const override;

    struct Child {
        double At = 0;
        std::shared_ptr<Tween> Item;
    };
    void Place(double at, std::shared_ptr<Tween> tween);

    std::vector<Child> _children;
    double _lastAppendAt = 0;
    double _position = 0;  // where Apply last placed the timeline
};

// ---- Targets -----------------------------------------------------------------------------------
// A target is any scene thing with these accessors (the UI's RectTransform, CanvasGroup and
// Image have them); the tween holds it through a Ref and is linked to it.
//   LocalX / LocalY   LocalPosition().X / .Y, SetLocalX(float) / SetLocalY(float)
//   Alpha             Alpha(), SetAlpha(float)
//   FillAmount        FillAmount(), SetFillAmount(float)

template <typename T, typename Get, typename Set>
std::shared_ptr<Tween> Tween::Property(T& target, Get get, Set set, float endValue, double duration) {
    Ref<T> ref(target);
    auto tween = To([ref, get] { return ref ? get(*ref) : 0.0f; },
                    [ref, set](float v) {
                        if (ref) set(*ref, v);
                    },
                    endValue, duration);
    tween->SetLink(target);
    return tween;
}

template <typename T>
std::shared_ptr<Tween> Tween::LocalX(T& target, float endValue, double duration) {
    return Property(
        target, [](T& t) { return t.LocalPosition().X; }, [](T& t, float v) { t.SetLocalX(v); }, endValue, duration);
}

template <typename T>
std::shared_ptr<Tween> Tween::LocalY(T& target, float endValue, double duration) {
    return Property(
        target, [](T& t) { return t.LocalPosition().Y; }, [](T& t, float v) { t.SetLocalY(v); }, endValue, duration);
}

template <typename T>
std::shared_ptr<Tween> Tween::Alpha(T& target, float endValue, double duration) {
    return Property(
        target, [](T& t) { return t.Alpha(); }, [](T& t, float v) { t.SetAlpha(v); }, endValue, duration);
}

template <typename T>
std::shared_ptr<Tween> Tween::FillAmount(T& target, float endValue, double duration) {
    return Property(
        target, [](T& t) { return t.FillAmount(); }, [](T& t, float v) { t.SetFillAmount(v); }, endValue, duration);
}

}  // namespace engine
