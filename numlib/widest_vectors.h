#pragma once

namespace numlib {

#ifdef __x86_64__
template <class Loops>
[[gnu::target("avx2,fma"), gnu::flatten]] auto with_avx2(Loops loops) {
  return loops();
}

template <class Loops>
[[gnu::target("avx512f,fma"), gnu::flatten]] auto with_avx512(Loops loops) {
  return loops();
}
#endif

// Whether std::fma is a single instruction inside with_widest_vectors.
inline bool has_fused_multiply_add() {
#ifdef __x86_64__
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
  return false;
#endif
}

// Runs the lambda, whose loops are compiled once for each vector width, in the widest form that
// this processor has. All forms do the same operations on each value, and give the same bits.
template <class Loops>
auto with_widest_vectors(Loops loops) {
#ifdef __x86_64__
  if (__builtin_cpu_supports("avx512f")) return with_avx512(loops);
  if (has_fused_multiply_add()) return with_avx2(loops);
#endif
  return loops();
}

}  // namespace numlib
