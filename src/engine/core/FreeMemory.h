#pragma once
// Hands the memory the allocator holds free back to the system. glibc keeps what a program frees in
// every thread's arena for reuse; loading and building a level free far more than the next moments
// reuse, and it would all stay resident. Costs about a millisecond: call it where a frame has room,
// never in a loop. Elsewhere than glibc it does nothing.
namespace engine {

void ReturnFreeMemory();

}  // namespace engine
