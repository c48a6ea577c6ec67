// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lexomat::testing {

// Whether the tests run under the address sanitizer, which reserves far more address
// space than a test's memory limit allows.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

}  // namespace lexomat::testing
