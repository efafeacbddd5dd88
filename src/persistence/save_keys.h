#pragma once
// Typed keys of the save store: a key string and the value a read returns while nothing is stored.

#include <string>
#include <utility>

class SaveKeys {
public:
    template <class T>
    struct Keys {
        std::string Key;
        T defaultValue;
        Keys(std::string _key, T _defaultValue)
            : Key(std::move(_key)), defaultValue(std::move(_defaultValue)) {}
    };

    // The level number (1-based).
    static inline const Keys<int> _level{"Level", 1};
};
