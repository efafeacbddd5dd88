#pragma once
// A list of code listeners (Observer). Listeners may add or remove listeners while being
// notified: one added during a notification is first called by the next one; one removed is not
// called again.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Notifier {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Handler handler) {
        entries_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Remove(int id) {
        for (Entry& e : entries_)
            if (e.id == id) e.handler = nullptr;
        if (depth_ == 0) compact();
    }
    void Notify(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!entries_[i].handler) continue;
            Handler call = entries_[i].handler;  // The list may grow (and move) inside the call.
            call(args...);
        }
        if (--depth_ == 0) compact();
    }
    size_t size() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += static_cast<bool>(e.handler);
        return n;
    }

private:
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
