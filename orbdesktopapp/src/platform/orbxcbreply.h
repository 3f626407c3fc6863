// Owns a reply or event xcb hands over, which is freed with free().
#pragma once

#include <cstdlib>
#include <memory>

struct XcbFree
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;
