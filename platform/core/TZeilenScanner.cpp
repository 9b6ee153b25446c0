#include "TZeilenScanner.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Thirty-two bytes at a time where the processor has the instructions for
// it, then eight, then one: treffer(v) marks the bytes looked for in v,
// einzeln(b) says the same of one byte, acht(w) of eight (nonzero: one of them).
template <class TSse, class TAcht, class TEins>
const char* Suche(const char* p, const char* ende, [[maybe_unused]] TSse treffer, TAcht acht,
                  TEins einzeln) {
#if defined(__SSE2__)
    auto maske = [&](const char* q) {
        return static_cast<unsigned>(
            _mm_movemask_epi8(treffer(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)))));
    };
    while (ende - p >= 32) {
        if (const unsigned m = maske(p) | maske(p + 16) << 16) return p + __builtin_ctz(m);
        p += 32;
    }
    if (ende - p >= 16) {
        if (const unsigned m = maske(p)) return p + __builtin_ctz(m);
        p += 16;
    }
#endif
    while (ende - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (acht(w)) break;
        p += 8;
    }
    while (p < ende && !einzeln(static_cast<unsigned char>(*p))) ++p;
    return p;
}

constexpr std::uint64_t k01 = 0x0101010101010101ULL, k80 = 0x8080808080808080ULL;

// Nonzero where a byte of w is zero.
inline std::uint64_t NullByte(std::uint64_t w) { return (w - k01) & ~w & k80; }

}  // namespace

const char* NaechstesZeilenende(const char* p, const char* ende, bool lf) {
    if (!lf) {
        // Only CR: the C library's search is as fast as any.
        const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(ende - p));
        return cr ? static_cast<const char*>(cr) : ende;
    }
#if defined(__SSE2__)
    const __m128i kCr = _mm_set1_epi8('\r'), kLf = _mm_set1_epi8('\n');
    const auto treffer = [&](__m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi8(v, kCr), _mm_cmpeq_epi8(v, kLf));
    };
#else
    const int treffer = 0;
#endif
    return Suche(
        p, ende, treffer,
        [](std::uint64_t w) { return NullByte(w ^ (k01 * '\r')) | NullByte(w ^ (k01 * '\n')); },
        [](unsigned char b) { return b == '\r' || b == '\n'; });
}

const char* NaechstesBesonderes(const char* p, const char* ende) {
#if defined(__SSE2__)
    const __m128i k60 = _mm_set1_epi8(0x60), kNull = _mm_setzero_si128();
    const __m128i kPipe = _mm_set1_epi8('|');
    const auto treffer = [&](__m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(v, k60), kNull), _mm_cmpeq_epi8(v, kPipe));
    };
#else
    const int treffer = 0;
#endif
    // A zero byte marks a hit: (b & 0x60) == 0, or b == '|'.
    return Suche(
        p, ende, treffer,
        [](std::uint64_t w) { return NullByte(w & (k01 * 0x60)) | NullByte(w ^ (k01 * '|')); },
        [](unsigned char b) { return (b & 0x60) == 0 || b == '|'; });
}

namespace {

// From p on, 64 bytes at a time, into basis and maske (bit i: basis[i] may
// end a line) until 64 with a line end; the rest as NaechstesZeilenende.
// Thirty-two bytes at a time where the processor has the instructions for it
// (almost every one made since 2013), else sixteen.
#if defined(__x86_64__)
template <bool kLf>
[[gnu::target("avx2")]] const char* Suche64Avx2(const char* p, const char* ende, const char*& basis,
                                                std::uint64_t& maske) {
    const __m256i kCr = _mm256_set1_epi8('\r'), kLfs = _mm256_set1_epi8('\n');
    while (ende - p >= 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        __m256i ta = _mm256_cmpeq_epi8(a, kCr), tb = _mm256_cmpeq_epi8(b, kCr);
        if constexpr (kLf) {
            ta = _mm256_or_si256(ta, _mm256_cmpeq_epi8(a, kLfs));
            tb = _mm256_or_si256(tb, _mm256_cmpeq_epi8(b, kLfs));
        }
        const std::uint64_t m =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(ta)) |
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(tb))) << 32;
        if (m) {
            basis = p;
            maske = m;
            return p + __builtin_ctzll(m);
        }
        p += 64;
    }
    basis = nullptr;
    return NaechstesZeilenende(p, ende, kLf);
}
#endif

template <bool kLf>
const char* Suche64(const char* p, const char* ende, const char*& basis, std::uint64_t& maske) {
    while (ende - p >= 64) {
        std::uint64_t m = 0;
#if defined(__SSE2__)
        const __m128i kCr = _mm_set1_epi8('\r'), kLfs = _mm_set1_epi8('\n');
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            __m128i t = _mm_cmpeq_epi8(v, kCr);
            if constexpr (kLf) t = _mm_or_si128(t, _mm_cmpeq_epi8(v, kLfs));
            m |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(t)))
                 << (16 * i);
        }
#else
        for (int i = 0; i < 64; ++i)
            if (p[i] == '\r' || (kLf && p[i] == '\n')) m |= std::uint64_t{1} << i;
#endif
        if (m) {
            basis = p;
            maske = m;
            return p + __builtin_ctzll(m);
        }
        p += 64;
    }
    basis = nullptr;
    return NaechstesZeilenende(p, ende, kLf);
}

}  // namespace

TZeilenendeSuche::TZeilenendeSuche(bool lf) : lf_(lf) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) {
        suche64_ = lf ? &Suche64Avx2<true> : &Suche64Avx2<false>;
        return;
    }
#endif
    suche64_ = lf ? &Suche64<true> : &Suche64<false>;
}

const char* TZeilenendeSuche::Weiter(const char* p, const char* ende) {
    // The rest of the 64 bytes seen last holds no line end.
    if (basis_ && Abstand(p) < 64) {
        p = basis_ + 64;
        if (p >= ende) return ende;
    }
    return suche64_(p, ende, basis_, maske_);
}
