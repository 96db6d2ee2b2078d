// Counts every heap allocation of a benchmark program, for the frames that must allocate
// nothing: the global operator new is replaced. Replacement allocation functions cannot be
// inline, so a program includes this header in exactly one of its files.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<std::size_t> allocations{0};

// Out of line so that the compiler does not pair a visible malloc with this free.
[[gnu::noinline]] inline void release(void* p) noexcept { std::free(p); }

// Allocations made since `before` (an earlier `allocations.load()`), per iteration.
inline double allocationsPerIteration(std::size_t before, std::size_t iterations) {
    return iterations ? static_cast<double>(allocations.load() - before) / static_cast<double>(iterations) : 0;
}

}  // namespace bench

void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { bench::release(p); }
void operator delete[](void* p) noexcept { bench::release(p); }
void operator delete(void* p, std::size_t) noexcept { bench::release(p); }
void operator delete[](void* p, std::size_t) noexcept { bench::release(p); }
