// Arithmetic on several doubles at once, for the loops of the step that run
// across inputs or positions. Every operation has a form for one double (One)
// and one for a pair held in a vector register (Pair), so a formula is
// written once, as a template over the lane type, and gives the same bits
// either way: each lane is its own IEEE operation, in the same order. The
// register is the 128-bit one every x86-64 processor has (other targets'
// compilers map it onto what they have).
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vandrel::lanes {

using D2 = double __attribute__((vector_size(16)));
using F2 = float __attribute__((vector_size(8)));
using M2 = std::int64_t __attribute__((vector_size(16)));  // per lane all ones or 0

// The width a function works at: one value, or a pair in one register.
struct One {
  static constexpr int kWidth = 1;
};
struct Pair {
  static constexpr int kWidth = 2;
};

// The value(s) at p.
inline double Load(One, const double* p) { return *p; }
inline D2 Load(Pair, const double* p) {
  D2 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
// Singles widened to doubles (exactly).
inline double Load(One, const float* p) { return static_cast<double>(*p); }
inline D2 Load(Pair, const float* p) {
#if defined(__SSE2__)
  return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
#else
  F2 v;
  std::memcpy(&v, p, sizeof v);
  return __builtin_convertvector(v, D2);
#endif
}

// The value(s) to p.
inline void Store(double* p, double v) { *p = v; }
inline void Store(double* p, D2 v) { std::memcpy(p, &v, sizeof v); }
// Rounded to Single.
inline void Store(float* p, double v) { *p = static_cast<float>(v); }
inline void Store(float* p, D2 v) {
#if defined(__SSE2__)
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(_mm_cvtpd_ps(v)));
#else
  const F2 f = __builtin_convertvector(v, F2);
  std::memcpy(p, &f, sizeof f);
#endif
}
// A condition as bytes 1 or 0.
inline void Store(std::uint8_t* p, bool m) { *p = m ? 1 : 0; }
inline void Store(std::uint8_t* p, M2 m) {
  p[0] = static_cast<std::uint8_t>(m[0] & 1);
  p[1] = static_cast<std::uint8_t>(m[1] & 1);
}

// v in every lane.
inline double Broadcast(One, double v) { return v; }
inline D2 Broadcast(Pair, double v) { return D2{v, v}; }

// a where the condition holds, else b.
inline double Select(bool m, double a, double b) { return m ? a : b; }
inline D2 Select(M2 m, D2 a, D2 b) {
#if defined(__SSE2__)
  const __m128d mask = _mm_castsi128_pd(reinterpret_cast<__m128i>(m));
  return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
#else
  return m ? a : b;
#endif
}
// a where the condition holds, else 0.
inline double Keep(bool m, double a) { return m ? a : 0.0; }
inline D2 Keep(M2 m, D2 a) {
#if defined(__SSE2__)
  return _mm_and_pd(_mm_castsi128_pd(reinterpret_cast<__m128i>(m)), a);
#else
  return m ? a : D2{0.0, 0.0};
#endif
}

// The value rounded to Single and widened back: what a Single field holds.
inline double RoundToSingle(double v) { return static_cast<double>(static_cast<float>(v)); }
inline D2 RoundToSingle(D2 v) { return __builtin_convertvector(__builtin_convertvector(v, F2), D2); }

// The lanes of a condition as bits, lane 0 lowest.
inline unsigned Bits(bool m) { return m ? 1u : 0u; }
inline unsigned Bits(M2 m) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_pd(_mm_castsi128_pd(reinterpret_cast<__m128i>(m))));
#else
  return static_cast<unsigned>((m[0] & 1) | ((m[1] & 1) << 1));
#endif
}

// Calls body(Pair{}, i) for i = first, first + 2, ... while the pair lies in
// first..last, then body(One{}, i) for what is left.
template <class Body>
inline void ForLanes(std::int32_t first, std::int32_t last, Body body) {
  std::int32_t i = first;
  for (; i + 1 <= last; i += 2) body(Pair{}, i);
  for (; i <= last; ++i) body(One{}, i);
}

}  // namespace vandrel::lanes
