// Four 32-bit pixels in one 128-bit register, for the software renderer's blended rows and
// its fade: SSE2 on the desktop, SIMD128 in the browser's build. The rows are written once
// over these few operations, so both machines compute the same formula; `kPixelLanes` is
// false where there is neither, and the rows go one pixel at a time.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace engine::lanes {

#if defined(__SSE2__)
inline constexpr bool kPixelLanes = true;
using V = __m128i;

inline V load(const std::uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store(std::uint32_t* p, V v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
inline V splat32(std::uint32_t x) {
  return _mm_set1_epi32(int(x));
}
inline V splat16(std::uint16_t x) {
  return _mm_set1_epi16(short(x));
}
// The four 16-bit lanes of one pixel, twice.
inline V pixelTwice(std::uint16_t l0, std::uint16_t l1, std::uint16_t l2, std::uint16_t l3) {
  return _mm_set_epi16(short(l3), short(l2), short(l1), short(l0), short(l3), short(l2), short(l1),
                       short(l0));
}
inline V bitAnd(V a, V b) {
  return _mm_and_si128(a, b);
}
// Where `mask` is set, `a`; elsewhere `b`.
inline V select(V mask, V a, V b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}
inline bool allZero(V v) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF;
}
inline bool allEqual32(V a, V b) {
  return _mm_movemask_epi8(_mm_cmpeq_epi32(a, b)) == 0xFFFF;
}
// The bytes of the first two pixels (`low`) or the last two in 16-bit lanes, and back.
inline V widenLow(V v) {
  return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}
inline V widenHigh(V v) {
  return _mm_unpackhi_epi8(v, _mm_setzero_si128());
}
inline V narrow(V low, V high) {
  return _mm_packus_epi16(low, high);
}
inline V add16(V a, V b) {
  return _mm_add_epi16(a, b);
}
inline V sub16(V a, V b) {
  return _mm_sub_epi16(a, b);
}
inline V mul16(V a, V b) {
  return _mm_mullo_epi16(a, b);
}
inline V add32(V a, V b) {
  return _mm_add_epi32(a, b);
}
// Each pixel's fourth lane in all four of its lanes.
inline V broadcastLane3(V v) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}
// x / 255 rounded down, ((x + 1) * 257) >> 16, in 16-bit lanes: exact for every x up to
// 255 * 255.
inline V div255(V x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}

#elif defined(__wasm_simd128__)
inline constexpr bool kPixelLanes = true;
using V = v128_t;

inline V load(const std::uint32_t* p) {
  return wasm_v128_load(p);
}
inline void store(std::uint32_t* p, V v) {
  wasm_v128_store(p, v);
}
inline V splat32(std::uint32_t x) {
  return wasm_u32x4_splat(x);
}
inline V splat16(std::uint16_t x) {
  return wasm_u16x8_splat(x);
}
inline V pixelTwice(std::uint16_t l0, std::uint16_t l1, std::uint16_t l2, std::uint16_t l3) {
  return wasm_u16x8_make(l0, l1, l2, l3, l0, l1, l2, l3);
}
inline V bitAnd(V a, V b) {
  return wasm_v128_and(a, b);
}
inline V select(V mask, V a, V b) {
  return wasm_v128_bitselect(a, b, mask);
}
inline bool allZero(V v) {
  return !wasm_v128_any_true(v);
}
inline bool allEqual32(V a, V b) {
  return wasm_i32x4_all_true(wasm_i32x4_eq(a, b));
}
inline V widenLow(V v) {
  return wasm_u16x8_extend_low_u8x16(v);
}
inline V widenHigh(V v) {
  return wasm_u16x8_extend_high_u8x16(v);
}
inline V narrow(V low, V high) {
  return wasm_u8x16_narrow_i16x8(low, high);
}
inline V add16(V a, V b) {
  return wasm_i16x8_add(a, b);
}
inline V sub16(V a, V b) {
  return wasm_i16x8_sub(a, b);
}
inline V mul16(V a, V b) {
  return wasm_i16x8_mul(a, b);
}
inline V add32(V a, V b) {
  return wasm_i32x4_add(a, b);
}
inline V broadcastLane3(V v) {
  return wasm_i16x8_shuffle(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
}
// The same ((x + 1) * 257) >> 16 without a high multiply: with y = x + 1 it is
// (y + (y >> 8)) >> 8, which stays within 16 bits for every x up to 255 * 255.
inline V div255(V x) {
  const V y = wasm_i16x8_add(x, wasm_u16x8_splat(1));
  return wasm_u16x8_shr(wasm_i16x8_add(y, wasm_u16x8_shr(y, 8)), 8);
}

#else
inline constexpr bool kPixelLanes = false;
#endif

}  // namespace engine::lanes
