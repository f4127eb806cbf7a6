// The quick pair tests in SSE2 lanes, with the roundings of the pair-by-pair tests: a difference
// of two singles rounded to single is the float difference; sums of the squares run in double
// and are rounded to single before they are compared in double.
#include "engine/pair_candidates.h"

#include <emmintrin.h>

#include <cfloat>

namespace {

__m128d RoundToSingle(__m128d x) { return _mm_cvtps_pd(_mm_cvtpd_ps(x)); }

// Out-of-reach bits of two lanes: g beyond the contact distance, finite, and beyond
// 3 (c^2 + 25 A).
int FarBits(__m128d dx, __m128d dy, __m128d ax, __m128d ay, __m128d c2) {
  const __m128d g = RoundToSingle(_mm_add_pd(_mm_mul_pd(dy, dy), _mm_mul_pd(dx, dx)));
  const __m128d A = RoundToSingle(_mm_add_pd(_mm_mul_pd(ay, ay), _mm_mul_pd(ax, ax)));
  const __m128d bound = _mm_mul_pd(_mm_set1_pd(3.0), _mm_add_pd(c2, _mm_mul_pd(_mm_set1_pd(25.0), A)));
  const __m128d finite = _mm_cmple_pd(g, _mm_set1_pd(FLT_MAX));
  return _mm_movemask_pd(_mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(g, c2), finite), _mm_cmpgt_pd(g, bound)));
}

__m128d Low(__m128 v) { return _mm_cvtps_pd(v); }
__m128d High(__m128 v) { return _mm_cvtps_pd(_mm_movehl_ps(v, v)); }

}  // namespace

std::uint32_t PairCandidates(const Vec3& Pi, const Vec3& Vi, const PairLanes& lanes, int n,
                             Single contactDistanceSq) {
  const __m128 pix = _mm_set1_ps(Pi.x.Float()), piy = _mm_set1_ps(Pi.y.Float());
  const __m128 vix = _mm_set1_ps(Vi.x.Float()), viy = _mm_set1_ps(Vi.y.Float()), viz = _mm_set1_ps(Vi.z.Float());
  const __m128d c2 = _mm_set1_pd(contactDistanceSq);
  std::uint32_t skip = 0;
  for (int j = 0; j < PairLanes::kLanes; j += 4) {
    const __m128 vx = _mm_load_ps(&lanes.vx[j]), vy = _mm_load_ps(&lanes.vy[j]), vz = _mm_load_ps(&lanes.vz[j]);
    const __m128 dx = _mm_sub_ps(pix, _mm_load_ps(&lanes.px[j])), dy = _mm_sub_ps(piy, _mm_load_ps(&lanes.py[j]));
    const __m128 ax = _mm_sub_ps(vix, vx), ay = _mm_sub_ps(viy, vy);
    const __m128 same = _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(vix, vx), _mm_cmpeq_ps(viy, vy)), _mm_cmpeq_ps(viz, vz));
    const int far = FarBits(Low(dx), Low(dy), Low(ax), Low(ay), c2) |
                    FarBits(High(dx), High(dy), High(ax), High(ay), c2) << 2;
    skip |= static_cast<std::uint32_t>(_mm_movemask_ps(same) | far) << j;
  }
  const std::uint32_t inPass = n <= 0 ? 0 : (std::uint32_t{1} << (n < PairLanes::kLanes ? n : PairLanes::kLanes)) - 1;
  return ~skip & inPass;
}
