#pragma once
// A list of code listeners (Observer). Listeners may add or remove listeners while being
// notified: one added during a notification is first called by the next one; one removed is not
// called again.

#include <functional>
#include <utility>

#include "platform/core/hole_list.h"

namespace engine {

template <class... Args>
class Notifier {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Handler handler) {
        entries_.add({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Remove(int id) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].id == id) entries_.removeAt(i);
        if (depth_ == 0) entries_.compact();
    }
    void Notify(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!entries_[i].handler) continue;
            Handler call = entries_[i].handler;  // The list may grow (and move) inside the call.
            call(args...);
        }
        if (--depth_ == 0) entries_.compact();
    }
    size_t size() const { return entries_.count(); }

private:
    struct Entry {
        int id = 0;
        Handler handler;
        // A removed listener is a hole.
        explicit operator bool() const { return static_cast<bool>(handler); }
    };
    HoleList<Entry> entries_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
