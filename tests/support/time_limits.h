// Time limits of tests that catch work growing out of proportion. Sanitizer
// builds run several times slower, so their limits are wider; the old
// quadratic costs stay far beyond either.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KELDRIN_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELDRIN_SLOW_BUILD 1
#endif
#endif

#ifdef KELDRIN_SLOW_BUILD
inline constexpr long kTimeLimitFactor = 10;
#else
inline constexpr long kTimeLimitFactor = 1;
#endif
