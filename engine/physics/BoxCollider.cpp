#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Guard.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// The contacts of the current runtime, updated from a Physics-phase hook installed by the
// first collider enabled in a runtime (the hook owns a token that expires with the runtime).
class PhysicsWorld {
public:
    static PhysicsWorld& Instance() {
        static PhysicsWorld world;
        return world;
    }

    void Add(BoxCollider& collider) {
        EnsureInstalled();
        if (!_order.count(&collider)) {
            _colliders.push_back(&collider);
            _order[&collider] = _nextOrder++;
        }
    }

    // Ends every contact of `collider` at once, then forgets it.
    void Remove(BoxCollider& collider) {
        std::erase(_colliders, &collider);
        _order.erase(&collider);
        std::vector<Pair> ended;
        for (const Pair& pair : _contacts)
            if (pair.first == &collider || pair.second == &collider) ended.push_back(pair);
        for (const Pair& pair : ended) End(pair);
    }

    bool Touching(const BoxCollider& a, const BoxCollider& b) const {
        auto* x = const_cast<BoxCollider*>(&a);
        auto* y = const_cast<BoxCollider*>(&b);
        if (!_order.count(x) || !_order.count(y)) return false;
        return _contacts.count(Key(x, y)) > 0;
    }
    size_t Count(const BoxCollider& c) const {
        return static_cast<size_t>(std::count_if(_contacts.begin(), _contacts.end(),
                                                 [&](const Pair& p) { return p.first == &c || p.second == &c; }));
    }

private:
    // A pair of colliders, the one registered first first. Pairs sort by the colliders'
    // registration order, never by address, so that events come in the same order every run.
    struct Pair {
        BoxCollider* first;
        BoxCollider* second;
        uint64_t firstOrder;
        uint64_t secondOrder;
        bool operator<(const Pair& other) const {
            return firstOrder != other.firstOrder ? firstOrder < other.firstOrder : secondOrder < other.secondOrder;
        }
    };
    Pair Key(BoxCollider* a, BoxCollider* b) const {
        uint64_t oa = _order.at(a), ob = _order.at(b);
        return oa < ob ? Pair{a, b, oa, ob} : Pair{b, a, ob, oa};
    }

    void EnsureInstalled() {
        if (!Runtime::HasCurrent() || !_token.expired()) return;
        _colliders.clear();
        _contacts.clear();
        _order.clear();
        auto token = std::make_shared<char>(0);
        _token = token;
        Runtime::Current().AddPhaseHook(FramePhase::Physics, [this, token] { Step(); });
    }

    void Step() {
        // Boxes first, events after: handlers may enable, disable or move colliders.
        std::vector<std::pair<BoxCollider*, ScreenRect>> boxes;
        for (BoxCollider* c : _colliders)
            if (c->IsActiveAndEnabled()) boxes.emplace_back(c, c->WorldRect());
        std::set<Pair> overlapping;
        Sweep(boxes, [&](size_t i, size_t j) { overlapping.insert(Key(boxes[i].first, boxes[j].first)); });

        std::vector<Pair> begun, ended;
        for (const Pair& pair : overlapping)
            if (!_contacts.count(pair)) begun.push_back(pair);
        for (const Pair& pair : _contacts)
            if (!overlapping.count(pair)) ended.push_back(pair);

        for (const Pair& pair : ended) End(pair);
        for (const Pair& pair : begun) {
            // Still both here: an earlier handler may have disabled one of them.
            if (!Registered(pair.first) || !Registered(pair.second) || _contacts.count(pair)) continue;
            _contacts.insert(pair);
            Ref<BoxCollider> a(pair.first), b(pair.second);
            RunGuarded("contact begin", [&] { a->OnContactBegin.Invoke(*b); });
            if (a && b) RunGuarded("contact begin", [&] { b->OnContactBegin.Invoke(*a); });
        }
    }

    // Calls `overlap(i, j)` for every two boxes that overlap, in no particular order (the set of
    // pairs puts them in order). Sweep and prune along the axis the boxes spread most on: sorted by
    // their near edge, each box is only tested against the boxes still open where it starts, so a
    // list of thousands of cards costs about one test per card instead of one per two cards.
    template <typename Overlap>
    static void Sweep(const std::vector<std::pair<BoxCollider*, ScreenRect>>& boxes, Overlap&& overlap) {
        if (boxes.size() < 2) return;
        float minX = boxes[0].second.X, maxX = minX, minY = boxes[0].second.Y, maxY = minY;
        for (const auto& [collider, rect] : boxes) {
            minX = std::min(minX, rect.X);
            maxX = std::max(maxX, rect.X);
            minY = std::min(minY, rect.Y);
            maxY = std::max(maxY, rect.Y);
        }
        const bool alongY = maxY - minY >= maxX - minX;
        const auto nearEdge = [&](size_t i) { return alongY ? boxes[i].second.Y : boxes[i].second.X; };
        const auto farEdge = [&](size_t i) { return alongY ? boxes[i].second.Bottom() : boxes[i].second.Right(); };
        std::vector<size_t> order(boxes.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return nearEdge(a) < nearEdge(b); });
        std::vector<size_t> open;
        for (size_t i : order) {
            // Touching edges do not overlap: a box that ends where this one starts is closed.
            std::erase_if(open, [&](size_t j) { return farEdge(j) <= nearEdge(i); });
            for (size_t j : open)
                if (boxes[i].second.Overlaps(boxes[j].second)) overlap(std::min(i, j), std::max(i, j));
            open.push_back(i);
        }
    }

    void End(const Pair& pair) {
        if (!_contacts.erase(pair)) return;
        BoxCollider* a = pair.first;
        BoxCollider* b = pair.second;
        RunGuarded("contact end", [&] { a->OnContactEnd.Invoke(*b); });
        RunGuarded("contact end", [&] { b->OnContactEnd.Invoke(*a); });
    }

    bool Registered(BoxCollider* c) const { return _order.count(c) > 0; }

    std::vector<BoxCollider*> _colliders;  // in registration order
    std::map<const BoxCollider*, uint64_t> _order;
    uint64_t _nextOrder = 0;
    std::set<Pair> _contacts;
    std::weak_ptr<char> _token;
};

Vector2 BoxCollider::Size() const {
    if (_size) return *_size;
    if (_source) {
        ScreenRect r = _source();
        return {r.Width, r.Height};
    }
    return {};
}

ScreenRect BoxCollider::WorldRect() const {
    ScreenRect source = _source ? _source() : ScreenRect{};
    Vector2 size = _size ? *_size : Vector2{source.Width, source.Height};
    float cx = source.X + source.Width / 2 + _center.X;
    float cy = source.Y + source.Height / 2 + _center.Y;
    return {cx - size.X / 2, cy - size.Y / 2, size.X, size.Y};
}

bool BoxCollider::IsTouching(const BoxCollider& other) const { return PhysicsWorld::Instance().Touching(*this, other); }

size_t BoxCollider::ContactCount() const { return PhysicsWorld::Instance().Count(*this); }

void BoxCollider::OnEnable() { PhysicsWorld::Instance().Add(*this); }

void BoxCollider::OnDisable() { PhysicsWorld::Instance().Remove(*this); }

}  // namespace engine
