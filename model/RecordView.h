// Every record view is a class template on the constness of its byte pointer: a view over
// std::uint8_t reads and writes, a view over const std::uint8_t only reads, so that a
// read-only image hands out views without setters. A writable view converts to its
// read-only form.
#pragma once

#include <type_traits>

namespace nuvask {

// Views over these bytes have setters.
template <typename Byte>
concept WritableBytes = !std::is_const_v<Byte>;

// A view over Other converts to a view over Byte: writable bytes read as read-only ones.
template <typename Byte, typename Other>
concept ReadOnlyFormOf = std::is_same_v<Byte, const Other> && WritableBytes<Other>;

} // namespace nuvask
