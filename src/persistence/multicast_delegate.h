#pragma once
// A multicast notification: subscribers are called in subscription order with the same arguments.
// Subscribing returns a token; unsubscribing with it removes exactly that subscriber.
//
// The subscriber list is copied on change, never on Invoke: an Invoke walks the list as it stood
// when the Invoke began (subscribers added or removed by a handler take effect from the next
// Invoke), and invoking every frame allocates nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class MulticastDelegate {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Add(Handler handler) {
        auto next = std::make_shared<List>(*subscribers_);
        next->push_back({++lastToken_, std::move(handler)});
        subscribers_ = std::move(next);
        return lastToken_;
    }
    // Unknown tokens are ignored.
    void Remove(Token token) {
        auto next = std::make_shared<List>();
        for (const Subscriber& s : *subscribers_)
            if (s.token != token) next->push_back(s);
        if (next->size() != subscribers_->size()) subscribers_ = std::move(next);
    }
    bool empty() const { return subscribers_->empty(); }
    size_t size() const { return subscribers_->size(); }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> current = subscribers_;
        for (const Subscriber& s : *current) s.handler(args...);
    }

private:
    struct Subscriber {
        Token token;
        Handler handler;
    };
    using List = std::vector<Subscriber>;
    std::shared_ptr<const List> subscribers_ = std::make_shared<const List>();
    Token lastToken_ = 0;
};
