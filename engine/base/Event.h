#pragma once
// Multicast events: callbacks invoked synchronously, in subscription order.
//
// Raising an event calls the subscribers as they stood when the raise began: a callback added
// during a raise first runs on the next raise, and one removed during a raise still runs in it.
// Raising takes a reference-counted snapshot, so it does not allocate; subscribing copies the list.
//
// A subscription is found again by the handle that Add returned, or by its owner (any address the
// subscriber chooses, usually `this`) and an optional tag, which is how "the same target and the
// same method" is expressed in C++. Connect returns a Connection that unsubscribes when it goes
// away, for subscribers whose lifetime is a C++ scope.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = uint64_t;

class Connection;

namespace detail {
// Type-erased removal so a Connection can outlive the event it came from.
struct EventCore {
    virtual ~EventCore() = default;
    virtual void RemoveById(SubscriptionId id) = 0;
};
}  // namespace detail

// Unsubscribes on destruction (or on Disconnect). Move-only; safe if the event is gone first.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCore> core, SubscriptionId id) : _core(std::move(core)), _id(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : _core(std::move(o._core)), _id(std::exchange(o._id, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            _core = std::move(o._core);
            _id = std::exchange(o._id, 0);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (_id != 0) {
            if (auto core = _core.lock()) core->RemoveById(_id);
            _id = 0;
        }
        _core.reset();
    }
    // Keeps the subscription for the event's whole life.
    void Release() {
        _id = 0;
        _core.reset();
    }
    bool IsConnected() const { return _id != 0 && !_core.expired(); }

private:
    std::weak_ptr<detail::EventCore> _core;
    SubscriptionId _id = 0;
};

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    // Subscribes; owner and tag identify the subscription for Remove(owner, tag).
    SubscriptionId Add(Callback cb, const void* owner = nullptr, uintptr_t tag = 0) {
        return _core->Add(std::move(cb), owner, tag);
    }
    // Subscribes for the life of the returned Connection.
    [[nodiscard]] Connection Connect(Callback cb) {
        SubscriptionId id = _core->Add(std::move(cb), nullptr, 0);
        return Connection(std::weak_ptr<detail::EventCore>(_core), id);
    }
    void Remove(SubscriptionId id) { _core->RemoveById(id); }
    // Removes the most recent subscription with this owner and tag (like removing a delegate).
    bool Remove(const void* owner, uintptr_t tag) { return _core->RemoveLast(owner, tag); }
    // Removes every subscription of this owner.
    void RemoveOwner(const void* owner) { _core->RemoveOwner(owner); }
    void Clear() { _core->Replace({}); }

    bool HasSubscribers() const { return !_core->list->empty(); }
    size_t Count() const { return _core->list->size(); }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = _core->list;  // stays valid if the list changes
        for (const Entry& e : *snapshot) e.cb(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        Callback cb;
        const void* owner;
        uintptr_t tag;
        SubscriptionId id;
    };
    using List = std::vector<Entry>;

    struct Core final : detail::EventCore {
        std::shared_ptr<const List> list = std::make_shared<const List>();
        SubscriptionId next = 1;

        void Replace(List l) { list = std::make_shared<const List>(std::move(l)); }
        SubscriptionId Add(Callback cb, const void* owner, uintptr_t tag) {
            List l = *list;
            SubscriptionId id = next++;
            l.push_back(Entry{std::move(cb), owner, tag, id});
            Replace(std::move(l));
            return id;
        }
        void RemoveById(SubscriptionId id) override {
            for (size_t i = 0; i < list->size(); ++i) {
                if ((*list)[i].id == id) {
                    Erase(i);
                    return;
                }
            }
        }
        bool RemoveLast(const void* owner, uintptr_t tag) {
            for (size_t i = list->size(); i-- > 0;) {
                const Entry& e = (*list)[i];
                if (e.owner == owner && e.tag == tag) {
                    Erase(i);
                    return true;
                }
            }
            return false;
        }
        void RemoveOwner(const void* owner) {
            List l;
            for (const Entry& e : *list)
                if (e.owner != owner) l.push_back(e);
            if (l.size() != list->size()) Replace(std::move(l));
        }
        void Erase(size_t i) {
            List l = *list;
            l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
            Replace(std::move(l));
        }
    };

    std::shared_ptr<Core> _core;
};

}  // namespace engine
