#pragma once
// Windows of other processes for windows.cpp: found by class and caption, sent to by id.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/windows.h"

namespace varnel::platform::shared_windows {

// Ids of shared windows carry this bit; the windows of this process never do.
inline constexpr WindowId kSharedBit = WindowId{1} << 63;

WindowId Find(std::string_view className, std::string_view caption);  // 0 when none
std::optional<std::intptr_t> Send(WindowId window, std::uintptr_t id, const void* data, std::size_t size);

}  // namespace varnel::platform::shared_windows
