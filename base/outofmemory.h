#pragma once

#include "base/result.h"

#include <new>
#include <type_traits>
#include <utility>

// Running out of memory is one outcome everywhere: the work that ran out ends with this
// failure, whose reason is the one the command line prints ("out of memory") and the window
// shows as its notice. Unwinding has by then freed what the work held and discarded any
// output it had open, so nothing is left half-written.
inline Failure outOfMemory() {
    return Failure(QStringLiteral("out of memory"));
}

// What work returns, or outOfMemory() when an allocation in it fails (std::bad_alloc). Other
// exceptions pass on.
template <typename Work> auto unlessOutOfMemory(Work &&work) -> Result<std::invoke_result_t<Work>> {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            std::forward<Work>(work)();
            return {};
        } else {
            return std::forward<Work>(work)();
        }
    } catch (const std::bad_alloc &) {
        return outOfMemory();
    }
}
