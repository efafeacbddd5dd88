#pragma once
// A multicast notification: subscribers are called in subscription order with the same arguments.
// Subscribing returns a token; unsubscribing with it removes exactly that subscriber.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class MulticastDelegate {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Add(Handler handler) {
        const Token token = ++lastToken_;
        subscribers_.push_back({token, std::move(handler)});
        return token;
    }
    // Unknown tokens are ignored.
    void Remove(Token token) {
        for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it)
            if (it->token == token) {
                subscribers_.erase(it);
                return;
            }
    }
    bool empty() const { return subscribers_.empty(); }
    size_t size() const { return subscribers_.size(); }

    // A subscriber added or removed by a handler takes effect from the next Invoke.
    void Invoke(Args... args) const {
        const std::vector<Subscriber> snapshot = subscribers_;
        for (const Subscriber& s : snapshot) s.handler(args...);
    }

private:
    struct Subscriber {
        Token token;
        Handler handler;
    };
    std::vector<Subscriber> subscribers_;
    Token lastToken_ = 0;
};
