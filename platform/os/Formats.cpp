#include "Formats.h"

namespace kv {

Formats &formats()
{
    static Formats current;
    return current;
}

void resetFormats()
{
    formats() = Formats{};
}

} // namespace kv
