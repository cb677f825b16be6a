// Preloaded into decorrender by its tests: pthread_create refuses, as under a process limit
// that the tests cannot set (they may run as root, for whom the kernel does not enforce it),
// once DECORRENDER_TEST_THREADS threads have been started through it.

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

std::atomic<long> started{0};

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) {
    const char* allowed = std::getenv("DECORRENDER_TEST_THREADS");
    if (allowed != nullptr && started.fetch_add(1) >= std::atol(allowed)) {
        return EAGAIN;
    }
    static const auto next = reinterpret_cast<CreateFunction>(dlsym(RTLD_NEXT, "pthread_create"));
    return next(thread, attributes, start, argument);
}
