#pragma once
// One object per thread, made on the thread's first use and freed when the
// thread exits: the same as a function-local `thread_local T`, but without the
// C++ run-time's registration of its destructor. That registration
// (`__cxa_thread_atexit`) takes the dynamic loader's lock, which a library
// load on another thread holds for its whole length, so a thread's first use
// waited out any such load. Here the object hangs off a plain pointer and a
// thread-specific key frees it (neither takes that lock). The main thread's
// object stays until the process ends, as a `thread_local` did.
#include <pthread.h>

template <typename T>
class ThreadScratch {
public:
    static T& current() {
        if (T* object = slot_) return *object;
        return make();
    }

private:
    static T& make() {
        static const pthread_key_t key = [] {
            pthread_key_t made{};
            pthread_key_create(&made, [](void* object) {
                slot_ = nullptr;  // a later use on this thread makes a new one
                delete static_cast<T*>(object);
            });
            return made;
        }();
        T* object = new T();
        pthread_setspecific(key, object);
        slot_ = object;
        return *object;
    }

    static inline thread_local T* slot_ = nullptr;
};
