#pragma once
// The client library catches SIGINT and SIGTERM itself: left alone, it starts closing
// every connection under the program, which goes on over closed connections, and closing
// the last connection afterwards never ends. AoSinalDeTermino keeps both signals from the
// library: call it first thing in main, before any thread starts (threads inherit the
// blocked signals); a thread of its own then waits for them and calls `encerra` (so
// `encerra` must only post work to the program's thread), and the program ends its own
// way, closing its connections. A later call replaces `encerra`; an empty one leaves the
// signals waiting unanswered.

#include <functional>

namespace q582::db {

void AoSinalDeTermino(std::function<void()> encerra);

}  // namespace q582::db
