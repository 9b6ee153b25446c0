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

void* operator new(std::size_t size) {
    if (zaehler) ++*zaehler;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
