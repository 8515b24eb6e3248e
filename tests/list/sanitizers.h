#pragma once
// Which sanitizer the tests run under, for the few checks that cannot hold
// there. AddressSanitizer reserves far more address space than it uses and
// keeps freed memory a while: a process's size says nothing of the job's, and
// no bound on the address space can hold. ThreadSanitizer misses the files
// the ring opens and closes in the kernel, so it takes a descriptor another
// thread is given next for one still in use.

#if defined(__SANITIZE_THREAD__)
constexpr bool ThreadSanitized = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool ThreadSanitized = true;
#else
constexpr bool ThreadSanitized = false;
#endif
#else
constexpr bool ThreadSanitized = false;
#endif

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitized = true;
#else
constexpr bool AddressSanitized = false;
#endif
#else
constexpr bool AddressSanitized = false;
#endif

/// Either of them.
constexpr bool Sanitized = AddressSanitized || ThreadSanitized;
