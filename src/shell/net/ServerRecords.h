#pragma once

// The answer records of the game server, shared with the server through the wire library; the
// shell keeps its names for them.

#include <wire/Records.h>

namespace shell {

using wire::getcoin_Json;
using wire::getconfig_Json;
using wire::kNoCode;
using wire::listcoin_Json;
using wire::listsave_Json;
using wire::login_Json;
using wire::putconfig_Json;
using wire::register_Json;
using wire::savedetail;
using wire::shopdetail;
using wire::UtilConfig_Json;
using ServerRecords = wire::Records;

}  // namespace shell
