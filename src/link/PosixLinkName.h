#pragma once
// The layer's namespace is `link`, which collides with POSIX link() from <unistd.h> (pulled in by
// the standard library and Qt). Included first in every translation unit of the layer (compile
// option of the layer's targets), this declares that function under another name, so that the
// namespace can be declared. Nothing of ours calls POSIX link().
#define link posix_link
#include <unistd.h>
#undef link
