#pragma once

namespace shell {

enum class LoginType : int { Login = 0, Register = 1 };

}  // namespace shell
