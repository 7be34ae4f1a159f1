#pragma once

#include "platform/fault_injection/file_faults.h"
#include "platform/system_calls_in_force.h"

// The counting call in front of one of the system's, on every system: most
// of them only count their operation and pass the system's call on, so the
// way they do it is written once.
namespace platform::fault_injection {

template <auto kMember>
struct Counted;

template <typename Table, typename... Arguments, OsError (*Table::*kMember)(Arguments...)>
struct Counted<kMember> {
  static OsError System(Arguments... arguments) {
    return (TheSystemsCalls().*kMember)(arguments...);
  }

  // The one picked fails without reaching the system, as a call the system
  // refused has done nothing: no file reached, no byte moved.
  template <FileOperation kOperation>
  static OsError Call(Arguments... arguments) {
    if (OsError error = Count(kOperation)) return error;
    return Returned(System(arguments...));
  }

  // Counted and failed as Call is, but never interrupted as it returns.
  template <FileOperation kOperation>
  static OsError Uninterrupted(Arguments... arguments) {
    if (OsError error = Count(kOperation)) return error;
    return System(arguments...);
  }

  // What opens a file counts it open once the system has opened it.
  template <FileOperation kOperation>
  static OsError Opening(Arguments... arguments) {
    if (OsError error = Count(kOperation)) return error;
    const OsError error = System(arguments...);
    CountOpened(error);
    return Returned(error);
  }

  // A failed close still gives up the descriptor or handle, as the system's
  // does: the system's close is made whether or not this one is picked.
  template <FileOperation kOperation>
  static OsError Closing(Arguments... arguments) {
    const OsError error = Count(kOperation);
    const OsError system_error = System(arguments...);
    CountClosed();
    return Returned(error != kSuccess ? error : system_error);
  }
};

// The table's entry for the system's call `kMember`, counted as `kOperation`.
template <FileOperation kOperation, auto kMember>
constexpr auto kCounted = &Counted<kMember>::template Call<kOperation>;
template <FileOperation kOperation, auto kMember>
constexpr auto kCountedUninterrupted = &Counted<kMember>::template Uninterrupted<kOperation>;
template <FileOperation kOperation, auto kMember>
constexpr auto kCountedOpen = &Counted<kMember>::template Opening<kOperation>;
template <FileOperation kOperation, auto kMember>
constexpr auto kCountedClose = &Counted<kMember>::template Closing<kOperation>;

}  // namespace platform::fault_injection
