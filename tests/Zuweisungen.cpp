// The widget tests' operator new: it counts for the counter of the thread that
// allocates, if that thread has one, and allocates with malloc as usual.
#include "Zuweisungen.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t* zaehler = nullptr;
}

TZuweisungsZaehler::TZuweisungsZaehler() : vorher_(zaehler) { zaehler = &anzahl_; }

TZuweisungsZaehler::~TZuweisungsZaehler() {
    zaehler = vorher_;
    if (vorher_) *vorher_ += anzahl_;
}

namespace {
void* Zuweisen(std::size_t size) noexcept {
    if (zaehler) ++*zaehler;
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every form that frees with free(), so that none is paired with a sanitizer's
// own operator delete (the aligned forms stay the library's, in pairs).
void* operator new(std::size_t size) {
    if (void* p = Zuweisen(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Zuweisen(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Zuweisen(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Zuweisen(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
