#include "platform/sdl/draw/StaticLayer.h"

#include <algorithm>

#include "platform/sdl/draw/DrawTarget.h"

namespace engine::platform {

namespace {
bool OverlapsAny(const PixelRect& r, const std::vector<PixelRect>& others) {
    if (r.IsEmpty()) return false;
    for (const PixelRect& o : others)
        if (!Intersect(r, o).IsEmpty()) return true;
    return false;
}
}  // namespace

std::vector<int64_t> StaticLayer::NoteAges(const FrameChanges& changes) {
    const std::vector<uint64_t>& own = changes.Contents();
    const size_t n = own.size();
    std::vector<std::pair<uint64_t, int64_t>> seen(n);
    std::vector<int64_t> since(n);
    for (size_t i = 0; i < n; ++i) {
        auto it = std::lower_bound(_seen.begin(), _seen.end(), std::make_pair(own[i], int64_t(INT64_MIN)));
        since[i] = it != _seen.end() && it->first == own[i] ? it->second : _target.frame;
        seen[i] = {own[i], since[i]};
    }
    std::sort(seen.begin(), seen.end());
    _seen = std::move(seen);
    return since;
}

void StaticLayer::NoteUndrawnFrame(const FrameChanges& changes) {
    (void)NoteAges(changes);
    _lastHeavy = true;
}

void StaticLayer::ClearMembers() {
    _owed.clear();
    _hashes.clear();
    _bounds.clear();
    _kinds.clear();
    _since.clear();
    _pieces.clear();
}

size_t StaticLayer::Prepare(const DrawList& list, const FrameChanges& changes, bool partial, size_t joinEnd,
                            int64_t budget, const CoversMost& coversMost, const DrawRegion& draw) {
    const std::vector<uint64_t>& own = changes.Contents();
    const std::vector<uint64_t>& kind = changes.Kinds();
    const std::vector<PixelRect>& drawn = changes.Bounds();
    const size_t n = list.commands.size();
    // How long each command has been drawn as it is now (the frame it was first seen so).
    const std::vector<int64_t> since = NoteAges(changes);

    const bool usable = _texture && _size == _target.size && _frameHash == changes.FrameHash();
    if (!usable) ClearMembers();
    // The layer's commands are found again in this frame in their order. One that changed or went,
    // or that a command off the layer drawn before it now reaches over (drawing it under that one
    // would change what covers what), leaves the layer; a command that stayed the same for
    // kSteadyFrames joins it unless such a command reaches over it. The layer is then drawn
    // again only where those were. A see-through cover over the whole target (the dimming
    // under a menu) stays out: when it went, the whole layer would have to be drawn again.
    const size_t held = _hashes.size();
    const int64_t area = int64_t(_target.size.x) * _target.size.y;
    int64_t changing = 0;
    for (const PixelRect& r : changes.Dirty()) changing += int64_t(r.w) * r.h;
    if (!partial) changing = area;
    const bool heavy = changing * 2 >= area;
    // The first such frame after quieter ones (a scene's first frame) takes the new commands too:
    // most of a scene stands still once it is in, and waiting a frame would draw it all twice, in
    // two frames that each cost a whole redraw. What changes the frame after leaves again.
    const bool opening = heavy && !_lastHeavy;
    _lastHeavy = heavy;
    _member.assign(n, 0);
    std::vector<PixelRect> damage, others;
    std::vector<uint64_t> hashes, kinds;
    std::vector<int64_t> taken;
    std::vector<PixelRect> bounds;
    std::vector<std::vector<FrameChanges::Piece>> pieces;
    auto piecesOf = [&changes](size_t i) {
        const auto [first, count] = changes.QuadsOf(i);
        const std::vector<FrameChanges::Piece>& quads = changes.Quads();
        return std::vector<FrameChanges::Piece>(quads.begin() + long(first),
                                                quads.begin() + long(first + count));
    };
    auto keep = [&](size_t i, size_t k) {  // command i is layer command k as it was
        _member[i] = 1;
        hashes.push_back(own[i]);
        kinds.push_back(kind[i]);
        taken.push_back(_since[k]);
        bounds.push_back(_bounds[k]);
        pieces.push_back(std::move(_pieces[k]));
    };
    auto take = [&](size_t i, const PixelRect& r) {  // command i in the layer as it is now
        _member[i] = 1;
        hashes.push_back(own[i]);
        kinds.push_back(kind[i]);
        taken.push_back(_target.frame);
        bounds.push_back(r);
        pieces.push_back(piecesOf(i));
    };
    int64_t joining = 0;
    size_t next = 0;
    auto leave = [&](size_t k) {
        if (!_bounds[k].IsEmpty()) damage.push_back(_bounds[k]);
    };
    // Behind an opaque cover only what it hides may join: the cover itself goes soon.
    const size_t joinable = std::min(n, joinEnd);
    for (size_t i = 0; i < joinable; ++i) {
        size_t at = held;
        for (size_t k = next; k < held; ++k)
            if (_hashes[k] == own[i]) {
                at = k;
                break;
            }
        const PixelRect& r = drawn[i];
        if (at < held) {
            for (size_t k = next; k < at; ++k) leave(k);
            next = at + 1;
            if (!OverlapsAny(r, others)) {
                keep(i, at);
                continue;
            }
            leave(at);
        } else if (next < held && !r.IsEmpty() && changes.Comparable() && !OverlapsAny(r, others) &&
                   TakesPlaceOf(changes, i, next, damage)) {
            // A few quads of the next layer command changed: it stays, as it is now.
            take(i, r);
            ++next;
            continue;
        } else if (!r.IsEmpty() && changes.Comparable() && !OverlapsAny(r, others) && !coversMost(i, r)) {
            // Joining costs drawing the layer again there. A frame that draws most of the target
            // anyway (a fade, a scene coming in) takes every command that stayed the same since the
            // frame before (the first of them every command): it draws them once into the layer
            // instead of onto the target, and the frames after need not. Other frames take those
            // steady for a while, at most the target's size at once.
            const int64_t age = _target.frame - since[i];
            const int64_t a = int64_t(r.w) * r.h;
            if (heavy ? age >= 1 || opening : age >= kSteadyFrames && joining + a <= area) {
                joining += a;
                take(i, r);
                damage.push_back(r);
                continue;
            }
        }
        if (!r.IsEmpty()) others.push_back(r);
    }
    for (size_t k = next; k < held; ++k) leave(k);
    damage.insert(damage.end(), _owed.begin(), _owed.end());
    _owed.clear();
    _hashes = std::move(hashes);
    _bounds = std::move(bounds);
    _kinds = std::move(kinds);
    _since = std::move(taken);
    _pieces = std::move(pieces);
    if (_hashes.empty()) return 0;
    if (!damage.empty()) {
        if (!Repair(list, damage, budget, draw)) return 0;
        _frameHash = changes.FrameHash();
    }
    return _hashes.size();
}

bool StaticLayer::TakesPlaceOf(const FrameChanges& changes, size_t command, size_t member,
                               std::vector<PixelRect>& damage) const {
    const std::vector<FrameChanges::Piece>& was = _pieces[member];
    const auto [first, count] = changes.QuadsOf(command);
    if (was.empty() || count == 0 || _kinds[member] != changes.Kinds()[command]) return false;
    // A mesh that changes frame after frame (cells flying, a clear's animation) is cheaper drawn
    // over the layer than drawn into it again each frame: only a mesh that stood still for a
    // while takes its new form into the layer.
    if (_target.frame - _since[member] < kSteadyFrames) return false;
    // The quads matched in order, as the commands are: where the ones left over were or are now
    // is all that can differ. Worth it while that is under half the mesh.
    const FrameChanges::Piece* now = changes.Quads().data() + first;
    const int64_t most = int64_t(_bounds[member].w) * _bounds[member].h / 2;
    int64_t changed = 0;
    std::vector<PixelRect> places;
    auto note = [&](const PixelRect& r) {
        if (r.IsEmpty()) return;
        changed += int64_t(r.w) * r.h;
        places.push_back(r);
    };
    size_t from = 0;
    for (size_t j = 0; j < count && changed <= most; ++j) {
        size_t at = from;
        while (at < was.size() && was[at].hash != now[j].hash) ++at;
        if (at == was.size()) {
            note(now[j].bounds);
            continue;
        }
        for (size_t k = from; k < at; ++k) note(was[k].bounds);
        from = at + 1;
    }
    for (size_t k = from; k < was.size(); ++k) note(was[k].bounds);
    if (changed > most || places.empty()) return false;
    damage.insert(damage.end(), places.begin(), places.end());
    return true;
}

}  // namespace engine::platform
