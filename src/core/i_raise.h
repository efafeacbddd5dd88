#pragma once
// A raiser of typed values. Declared for typed channels; nothing implements it yet.

template <class T>
class IRaise {
public:
    virtual ~IRaise() = default;
    virtual void Raise(T value) = 0;

protected:
    IRaise() = default;
    IRaise(const IRaise&) = default;
    IRaise& operator=(const IRaise&) = default;
};
