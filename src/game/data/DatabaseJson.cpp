#include "game/data/DatabaseJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/Configuration.h"
#include "game/data/DataConstants.h"
#include "game/data/JsonFields.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveRepair.h"

namespace game {

namespace {

using OJson = nlohmann::ordered_json;
using Json = nlohmann::json;

template <class E>
std::int32_t Int(E e) {
    return static_cast<std::int32_t>(e);
}

// JSON has no infinity or NaN (the serialiser would write null, which no reader takes back):
// an amount that ran past the largest number is written as the largest number, and one that
// is not a number at all as zero.
double Finite(double v) {
    if (std::isnan(v)) {
        return 0.0;
    }
    return std::clamp(v, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

OJson ToJson(const KitchenData& k) {
    return OJson{{"level", k.level}, {"floor", k.floor}, {"cash", Finite(k.cash)}};
}

OJson ToJson(const ManagerProfile& p) {
    return OJson{{"assign", p.assign},
                 {"price", Finite(p.price)},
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
    return OJson{{"idleCash", Finite(r.idleCash)},
                 {"dateTime", r.dateTime},
                 {"boost", std::move(boost)},
                 {"barrier", std::move(barrier)},
                 {"elevator", OJson{{"level", r.elevator.level}, {"cash", Finite(r.elevator.cash)}}},
                 {"restaurant", OJson{{"level", r.restaurant.level}}},
                 {"kitchen", Array(r.kitchen)},
                 {"profile", Array(r.profile)},
                 {"kitchenRecruitment", r.kitchenRecruitment},
                 {"elevatorRecruitment", r.elevatorRecruitment},
                 {"restaurantRecruitment", r.restaurantRecruitment}};
}

// Reading: each function reads onto a record that already holds the fresh values. A function
// returns false when its record is to be dropped from its list.
using Reader = RecordReader;

bool ReadInto(Reader& in, KitchenData& k) {
    const std::int32_t place = k.floor;
    in.Field("level", k.level).Field("floor", k.floor).Field("cash", k.cash);
    // A floor is found by its place everywhere; a number that is not its place would drive it
    // as another floor. The place is what the game wrote, so the number follows it.
    if (k.floor != place) {
        in.Note(in.Path("floor") + ": " + std::to_string(k.floor) + " is not its place in the list; set to " +
                std::to_string(place));
        k.floor = place;
    }
    return true;
}

bool ReadInto(Reader& in, ManagerProfile& p) {
    bool ok = true;
    in.Field("assign", p.assign)
        .Field("price", p.price)
        .Field("kitchenFloor", p.kitchenFloor)
        .Field("remainingTime", p.remainingTime)
        .Field("lastActive", p.lastActive)
        .Enum("location", p.location, kLocationCount, ok)
        .Enum("skill", p.skill, kManagerSkillCount, ok)
        .Enum("state", p.state, kManagerStateCount, ok)
        .Enum("experience", p.experience, kExperienceCount, ok);
    if (!ok) {
        // Which station, skill or grade the manager has cannot be told: it is not made up.
        in.Note(in.path() + ": a manager that names no station, skill, state or grade; dropped");
    }
    return ok;
}

bool ReadInto(Reader& in, Boost& b) {
    in.Field("duration", b.duration).Field("effective", b.effective).Field("remaining", b.remaining);
    return true;
}

bool ReadInto(Reader& in, Item& i) {
    in.Field("duration", i.duration).Field("effective", i.effective).Field("itemCount", i.itemCount);
    return true;
}

void ReadInto(Reader& in, BoostData& b) {
    in.Field("boostRemaining", b.boostRemaining)
        .List(
            "boosts", b.boosts, [](std::size_t) { return Boost{}; },
            [](Reader& r, Boost& x) { return ReadInto(r, x); });
}

void ReadInto(Reader& in, BarrierData& b) {
    bool ok = true;
    in.Enum("state", b.state, kBarrierStateCount, ok)
        .Field("unlockRemaining", b.unlockRemaining)
        .Field("nextBarrierFloor", b.nextBarrierFloor);
    if (!ok) {
        in.Note(in.Path("state") + ": kept " + std::to_string(static_cast<std::int32_t>(b.state)));
    }
}

void ReadInto(Reader& in, ElevatorData& e) {
    in.Field("level", e.level).Field("cash", e.cash);
}

void ReadInto(Reader& in, RestaurantData& r) {
    in.Field("level", r.level);
}

void ReadInto(Reader& in, FreeCoinData& f) {
    in.Field("free", f.free)
        .Field("watchAds", f.watchAds)
        .Field("lastTimeWatchAd", f.lastTimeWatchAd)
        .Field("lastTimeGetFree", f.lastTimeGetFree);
}

void ReadInto(Reader& in, SoundSetting& s) {
    in.Field("sound", s.sound).Field("music", s.music);
}

void ReadInto(Reader& in, GameSetting& s) {
    bool ok = true;
    in.Enum("notation", s.notation, kNotationCount, ok)
        .Field("confirmDiamonds", s.confirmDiamonds)
        .Field("reducedMotion", s.reducedMotion);
}

// Any of the readers of a nested record above, as a value to hand to the reader.
auto ReadAny = [](Reader& in, auto& record) { ReadInto(in, record); };

bool ReadInto(Reader& in, Restaurant& r) {
    in.Field("idleCash", r.idleCash)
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
            [](Reader& e, KitchenData& k) { return ReadInto(e, k); })
        .List(
            "profile", r.profile, [](std::size_t) { return ManagerProfile{}; },
            [](Reader& e, ManagerProfile& p) { return ReadInto(e, p); })
        .Field("kitchenRecruitment", r.kitchenRecruitment)
        .Field("elevatorRecruitment", r.elevatorRecruitment)
        .Field("restaurantRecruitment", r.restaurantRecruitment);
    return true;
}

// The parts of a saved game without which it is not the player's game: its cash and its
// floors. When one of them cannot be read, the reason; otherwise empty.
std::string CoreError(const Json& j) {
    if (!j.is_object()) {
        return "(top): expected an object";
    }
    std::string error;
    if (const auto cash = j.find("cash"); cash != j.end()) {
        double v = 0;
        if (!JsonFields::Value(*cash, "cash", v, error)) {
            return error;
        }
    }
    const auto list = j.find("restaurant");
    if (list == j.end()) {
        return {};
    }
    if (!list->is_array()) {
        return "restaurant: expected an array";
    }
    if (list->empty()) {
        return "restaurant: the list is empty; a game has one restaurant";
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& r = (*list)[i];
        const std::string path = JsonFields::Index("restaurant", i);
        if (!r.is_object()) {
            return path + ": expected an object";
        }
        if (const auto kitchen = r.find("kitchen"); kitchen != r.end() && !kitchen->is_array()) {
            return path + ".kitchen: expected an array";
        }
    }
    return {};
}

}  // namespace

nlohmann::ordered_json DatabaseJson::ToJson(const Database& d) {
    return OJson{{"cash", Finite(d.cash)},
                 {"diamond", d.diamond},
                 {"targetRestaurant", d.targetRestaurant},
                 {"item", Array(d.item)},
                 {"nonConsume", d.nonConsume},
                 {"freeCashData", OJson{{"free", d.freeCashData.free},
                                        {"watchAds", d.freeCashData.watchAds},
                                        {"lastTimeWatchAd", d.freeCashData.lastTimeWatchAd},
                                        {"lastTimeGetFree", d.freeCashData.lastTimeGetFree}}},
                 {"soundSetting", OJson{{"sound", d.soundSetting.sound}, {"music", d.soundSetting.music}}},
                 {"gameSetting", OJson{{"notation", Int(d.gameSetting.notation)},
                                       {"confirmDiamonds", d.gameSetting.confirmDiamonds},
                                       {"reducedMotion", d.gameSetting.reducedMotion}}},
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
    result.error = CoreError(j);
    if (!result.error.empty()) {
        return result;
    }
    Database d(config, now);
    const Restaurant freshRestaurant = d.restaurant[0];
    Reader in(j, "", result.repairs);
    in.Field("cash", d.cash)
        .Field("diamond", d.diamond)
        .Field("targetRestaurant", d.targetRestaurant)
        .List(
            "item", d.item, [](std::size_t) { return Item{}; },
            [](Reader& e, Item& i) { return ReadInto(e, i); })
        .Field("nonConsume", d.nonConsume)
        .Object("freeCashData", d.freeCashData, ReadAny)
        .Object("soundSetting", d.soundSetting, ReadAny)
        .Object("gameSetting", d.gameSetting, ReadAny)
        .List(
            "restaurant", d.restaurant, [&](std::size_t) { return freshRestaurant; },
            [](Reader& e, Restaurant& r) { return ReadInto(e, r); })
        .Field("tutorialCompleted", d.tutorialCompleted);
    SaveRepair::Apply(d, config, result.repairs);
    result.database = std::move(d);
    return result;
}

}  // namespace game
