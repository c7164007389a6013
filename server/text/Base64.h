#pragma once

#include <wire/Base64.h>

namespace server {

// The wire's Base64, under the server's name.
using Base64 = wire::Base64;

}  // namespace server
