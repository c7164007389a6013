#include "game/data/DatabaseJson.h"

#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/data/JsonFields.h"

namespace game {

namespace {

using OJson = nlohmann::ordered_json;
using Json = nlohmann::json;
using Missing = JsonFields::Missing;
using Unknown = JsonFields::Unknown;

template <class E>
std::int32_t Int(E e) {
    return static_cast<std::int32_t>(e);
}

OJson ToJson(const KitchenData& k) {
    return OJson{{"level", k.level}, {"floor", k.floor}, {"cash", k.cash}};
}

OJson ToJson(const ManagerProfile& p) {
    return OJson{{"assign", p.assign},
                 {"price", p.price},
                 {"kitchenFloor", p.kitchenFloor},
                 {"remainingTime", p.remainingTime},
                 {"lastActive", p.lastActive},
                 {"location", Int(p.location)},
                 {"skill", Int(p.skill)},
                 {"state", Int(p.state)},
                 {"experience", Int(p.experience)}};
}

OJson ToJson(const Boost& b) {
    return OJson{{"duration", b.duration}, {"effective", b.effective}, {"remaining", b.remaining}};
}

OJson ToJson(const Item& i) {
    return OJson{{"duration", i.duration}, {"effective", i.effective}, {"itemCount", i.itemCount}};
}

OJson ToJson(const Restaurant& r);

template <class List>
OJson Array(const List& list) {
    OJson a = OJson::array();
    for (const auto& element : list) {
        a.push_back(ToJson(element));
    }
    return a;
}

OJson ToJson(const Restaurant& r) {
    OJson boost{{"boostRemaining", r.boost.boostRemaining}, {"boosts", Array(r.boost.boosts)}};
    OJson barrier{{"state", Int(r.barrier.state)},
                  {"unlockRemaining", r.barrier.unlockRemaining},
                  {"nextBarrierFloor", r.barrier.nextBarrierFloor}};
    return OJson{{"idleCash", r.idleCash},
                 {"dateTime", r.dateTime},
                 {"boost", std::move(boost)},
                 {"barrier", std::move(barrier)},
                 {"elevator", OJson{{"level", r.elevator.level}, {"cash", r.elevator.cash}}},
                 {"restaurant", OJson{{"level", r.restaurant.level}}},
                 {"kitchen", Array(r.kitchen)},
                 {"profile", Array(r.profile)},
                 {"kitchenRecruitment", r.kitchenRecruitment},
                 {"elevatorRecruitment", r.elevatorRecruitment},
                 {"restaurantRecruitment", r.restaurantRecruitment}};
}

// Reading: each function reads onto a record that already holds the fresh values.
bool Read(const Json& j, const std::string& path, KitchenData& k, std::string& error);
bool Read(const Json& j, const std::string& path, ManagerProfile& p, std::string& error);
bool Read(const Json& j, const std::string& path, Boost& b, std::string& error);
bool Read(const Json& j, const std::string& path, Item& i, std::string& error);
bool Read(const Json& j, const std::string& path, BoostData& b, std::string& error);
bool Read(const Json& j, const std::string& path, BarrierData& b, std::string& error);
bool Read(const Json& j, const std::string& path, ElevatorData& e, std::string& error);
bool Read(const Json& j, const std::string& path, RestaurantData& r, std::string& error);
bool Read(const Json& j, const std::string& path, FreeCoinData& f, std::string& error);
bool Read(const Json& j, const std::string& path, SoundSetting& s, std::string& error);
bool Read(const Json& j, const std::string& path, Restaurant& r, std::string& error);

// Any of the readers above, as a value to hand to JsonFields.
auto ReadAny = [](auto&&... a) { return Read(a...); };

JsonFields Fields(const Json& j, const std::string& path, std::string& error) {
    return JsonFields(j, path, error, Missing::Keep, Unknown::Ignore);
}

bool Read(const Json& j, const std::string& path, KitchenData& k, std::string& error) {
    return Fields(j, path, error)
        .Field("level", k.level)
        .Field("floor", k.floor)
        .Field("cash", k.cash)
        .Done();
}

bool Read(const Json& j, const std::string& path, ManagerProfile& p, std::string& error) {
    return Fields(j, path, error)
        .Field("assign", p.assign)
        .Field("price", p.price)
        .Field("kitchenFloor", p.kitchenFloor)
        .Field("remainingTime", p.remainingTime)
        .Field("lastActive", p.lastActive)
        .Enum("location", p.location, kLocationCount)
        .Enum("skill", p.skill, kManagerSkillCount)
        .Enum("state", p.state, kManagerStateCount)
        .Enum("experience", p.experience, kExperienceCount)
        .Done();
}

bool Read(const Json& j, const std::string& path, Boost& b, std::string& error) {
    return Fields(j, path, error)
        .Field("duration", b.duration)
        .Field("effective", b.effective)
        .Field("remaining", b.remaining)
        .Done();
}

bool Read(const Json& j, const std::string& path, Item& i, std::string& error) {
    return Fields(j, path, error)
        .Field("duration", i.duration)
        .Field("effective", i.effective)
        .Field("itemCount", i.itemCount)
        .Done();
}

bool Read(const Json& j, const std::string& path, BoostData& b, std::string& error) {
    return Fields(j, path, error)
        .Field("boostRemaining", b.boostRemaining)
        .List(
            "boosts", b.boosts, [](std::size_t) { return Boost{}; }, ReadAny)
        .Done();
}

bool Read(const Json& j, const std::string& path, BarrierData& b, std::string& error) {
    return Fields(j, path, error)
        .Enum("state", b.state, kBarrierStateCount)
        .Field("unlockRemaining", b.unlockRemaining)
        .Field("nextBarrierFloor", b.nextBarrierFloor)
        .Done();
}

bool Read(const Json& j, const std::string& path, ElevatorData& e, std::string& error) {
    return Fields(j, path, error).Field("level", e.level).Field("cash", e.cash).Done();
}

bool Read(const Json& j, const std::string& path, RestaurantData& r, std::string& error) {
    return Fields(j, path, error).Field("level", r.level).Done();
}

bool Read(const Json& j, const std::string& path, FreeCoinData& f, std::string& error) {
    return Fields(j, path, error)
        .Field("free", f.free)
        .Field("watchAds", f.watchAds)
        .Field("lastTimeWatchAd", f.lastTimeWatchAd)
        .Field("lastTimeGetFree", f.lastTimeGetFree)
        .Done();
}

bool Read(const Json& j, const std::string& path, SoundSetting& s, std::string& error) {
    return Fields(j, path, error).Field("sound", s.sound).Field("music", s.music).Done();
}

bool Read(const Json& j, const std::string& path, Restaurant& r, std::string& error) {
    const bool ok = Fields(j, path, error)
                        .Field("idleCash", r.idleCash)
                        .Field("dateTime", r.dateTime)
                        .Object("boost", r.boost, ReadAny)
                        .Object("barrier", r.barrier, ReadAny)
                        .Object("elevator", r.elevator, ReadAny)
                        .Object("restaurant", r.restaurant, ReadAny)
                        .List(
                            "kitchen", r.kitchen,
                            [](std::size_t i) {
                                return KitchenData{kKitchenStartLevel, static_cast<std::int32_t>(i), 0.0};
                            },
                            ReadAny)
                        .List(
                            "profile", r.profile, [](std::size_t) { return ManagerProfile{}; }, ReadAny)
                        .Field("kitchenRecruitment", r.kitchenRecruitment)
                        .Field("elevatorRecruitment", r.elevatorRecruitment)
                        .Field("restaurantRecruitment", r.restaurantRecruitment)
                        .Done();
    if (!ok) {
        return false;
    }
    // A floor is found by its index everywhere; a floor whose number is not its place would
    // be driven as another floor.
    for (std::size_t i = 0; i < r.kitchen.size(); ++i) {
        if (r.kitchen[i].floor != static_cast<std::int32_t>(i)) {
            return JsonFields::Fail(
                error, JsonFields::Index(JsonFields::Join(path, "kitchen"), i) + ".floor",
                "is " + std::to_string(r.kitchen[i].floor) + ", not its place in the list");
        }
    }
    return true;
}

}  // namespace

nlohmann::ordered_json DatabaseJson::ToJson(const Database& d) {
    return OJson{{"cash", d.cash},
                 {"diamond", d.diamond},
                 {"targetRestaurant", d.targetRestaurant},
                 {"item", Array(d.item)},
                 {"nonConsume", d.nonConsume},
                 {"freeCashData", OJson{{"free", d.freeCashData.free},
                                        {"watchAds", d.freeCashData.watchAds},
                                        {"lastTimeWatchAd", d.freeCashData.lastTimeWatchAd},
                                        {"lastTimeGetFree", d.freeCashData.lastTimeGetFree}}},
                 {"soundSetting", OJson{{"sound", d.soundSetting.sound}, {"music", d.soundSetting.music}}},
                 {"restaurant", Array(d.restaurant)},
                 {"tutorialCompleted", d.tutorialCompleted}};
}

std::string DatabaseJson::Write(const Database& database) {
    return ToJson(database).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

DatabaseJson::ReadResult DatabaseJson::Read(std::string_view text, const Configuration& config,
                                            const std::string& now) {
    ReadResult result;
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax error or a number too large for a double
        // "[json.exception.parse_error.101] parse error at line 1, column 9: ..." without its tag.
        const std::string what = e.what();
        const std::size_t tag = what.find("] ");
        result.error = "the text is not JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
        return result;
    }
    Database d(config, now);
    const Restaurant freshRestaurant = d.restaurant[0];
    std::string& error = result.error;
    const bool ok = Fields(j, "", error)
                        .Field("cash", d.cash)
                        .Field("diamond", d.diamond)
                        .Field("targetRestaurant", d.targetRestaurant)
                        .List(
                            "item", d.item, [](std::size_t) { return Item{}; }, ReadAny)
                        .Field("nonConsume", d.nonConsume)
                        .Object("freeCashData", d.freeCashData, ReadAny)
                        .Object("soundSetting", d.soundSetting, ReadAny)
                        .List(
                            "restaurant", d.restaurant, [&](std::size_t) { return freshRestaurant; }, ReadAny)
                        .Field("tutorialCompleted", d.tutorialCompleted)
                        .Done();
    if (!ok) {
        return result;
    }
    if (d.restaurant.empty()) {
        error = "restaurant: the list is empty; a game has one restaurant";
        return result;
    }
    if (d.targetRestaurant < 0 || static_cast<std::size_t>(d.targetRestaurant) >= d.restaurant.size()) {
        error = "targetRestaurant: " + std::to_string(d.targetRestaurant) +
                " names no restaurant (there are " + std::to_string(d.restaurant.size()) + ")";
        return result;
    }
    result.database = std::move(d);
    return result;
}

}  // namespace game
