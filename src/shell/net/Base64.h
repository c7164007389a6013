#pragma once

#include <wire/Base64.h>

namespace shell {

// The wire's Base64 (standard, with padding), under the shell's name.
using Base64 = wire::Base64;

}  // namespace shell
