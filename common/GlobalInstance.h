#pragma once

#include <stdexcept>

namespace vrx {

// The long-lived objects of the program (the data modules) are created by
// the program begin and reached from anywhere through an accessor such as
// vrx::dm(). Whoever creates one registers it here; tests register their
// own instances for the length of a Scope.
template <class T>
class GlobalInstance {
public:
    static T& get() {
        if (!slot()) throw std::logic_error("A global data module was used before the program begin created it");
        return *slot();
    }
    static T* find() { return slot(); }
    static void set(T* instance) { slot() = instance; }

    // Registers an instance while the scope lives, then restores the one
    // registered before.
    class Scope {
    public:
        explicit Scope(T& instance) : previous_(slot()) { slot() = &instance; }
        ~Scope() { slot() = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* previous_;
    };

private:
    static T*& slot() {
        static T* instance = nullptr;
        return instance;
    }
};

}  // namespace vrx
