#pragma once
// Social platform (leaderboards, sign-in). The game only initialises it, without callbacks; the
// stand-in records that and logs it. Reached through `engine::Services::social()`.

namespace engine {

class Social {
public:
    Social() = default;
    virtual ~Social() = default;
    Social(const Social&) = delete;
    Social& operator=(const Social&) = delete;

    virtual void Initialize();
    bool initialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

}  // namespace engine
