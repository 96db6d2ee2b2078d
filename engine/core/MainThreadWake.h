// Wakes the main thread from its rest between frames. The window backend installs how (an event
// in its queue); a thread that leaves something for the main thread to see (a finished download,
// a sound that ended, a posted action) calls wakeMainThread() so that the frame that shows it is
// not put off until the next input. Without a waker installed (headless runs, tests) it does
// nothing: those runs do not rest.
#pragma once

namespace engine {

using MainThreadWaker = void (*)();

// Any thread. Null removes the waker.
void setMainThreadWaker(MainThreadWaker waker);
// Any thread; cheap when nothing rests.
void wakeMainThread();

}  // namespace engine
